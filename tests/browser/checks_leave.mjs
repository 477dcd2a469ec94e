// Leaving the game as a phone's player does: the browser's back closes an open popup and, with none
// open, leaves the game once the save has landed; a browser killed the moment the win's coins show
// finds them on its next start.
import { chromiumArgs, eventLines, fail, mouseTap, openTab, pickHeroine, saveFiles, sleep, state, waitFor } from './session.mjs';
import { Browser } from './cdp.mjs';

// The page the player came from, one step back in the tab's history.
const before = '<!doctype html><title>before</title><p>before the game</p>';

async function browserBack(tab) {
    const { currentIndex, entries } = await tab.send('Page.getNavigationHistory');
    if (currentIndex < 1) fail('no history entry to go back to');
    await tab.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
}

async function backButton(context) {
    const { server, origin } = await context.serve({ extra: { '/before.html': before } });
    const profile = context.profile();
    let browser = await Browser.launch(context.chromium, chromiumArgs(profile));
    try {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/before.html` });
        await sleep(300);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        await sleep(5500);
        const rect = await pickHeroine(tab, 1);
        await sleep(2000);
        // The play display's settings button: 136 units, its middle 460 left of the top's middle
        // and 80 down, on the HUD's 1080 x 2070 fitted inside the screen.
        const unit = Math.min(rect.width / 1080, rect.height / 2070);
        const settings = { x: rect.left + rect.width / 2 - 460 * unit, y: rect.top + 80 * unit };
        await mouseTap(tab, settings);
        await waitFor(tab, (s) => s.popup, 10, 'the settings button opened no popup');
        await browserBack(tab);
        const closed = await waitFor(tab, (s) => !s.popup, 10, 'the back button left the popup open');
        await sleep(500);
        const stayed = await state(tab);
        if (!stayed || stayed.scene !== 'MainGame' || stayed.frames <= closed.frames) {
            fail(`closing the popup left the game: ${JSON.stringify(stayed)}`);
        }
        const kept = eventLines(await saveFiles(tab));
        if (!kept.some((l) => l.includes('a_level_start'))) fail(`the play logged no level start: ${kept.join(' ')}`);

        // Nothing open: the browser goes back, and the save it leaves holds the play.
        await browserBack(tab);
        const until = Date.now() + 10000;
        let where = '';
        while (Date.now() < until) {
            where = await tab.evaluate('location.pathname').catch(() => '');
            if (where === '/before.html') break;
            await sleep(200);
        }
        if (where !== '/before.html') fail(`the second back stayed on ${where}`);
        await browser.close();
        browser = await Browser.launch(context.chromium, chromiumArgs(profile));
        const again = await openTab(browser);
        await again.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        await waitFor(again, (s) => s.frames > 0, 60, 'no first frame on the way back');
        const found = eventLines(await saveFiles(again));
        const lost = kept.filter((l) => !found.includes(l));
        if (lost.length) fail(`leaving by the back button lost ${lost.length} of ${kept.length} saved lines: ${lost[0]}`);
        return 'the first back closed the settings; the second left the game with the save kept';
    } finally {
        await browser.close();
        server.close();
    }
}

// The bot plays level 1; the browser is killed (no close, no unload) as the win popup's coin
// counter first moves, and the next start must find the coins and the next level.
async function killedAtTheWin(context) {
    const { server, origin } = await context.serve({});
    const profile = context.profile();
    let browser = await Browser.launch(context.chromium, chromiumArgs(profile));
    try {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?autoplay&ads=none&noWorker` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        const opened = await waitFor(tab, (s) => s.winCoins !== undefined && s.winCoins !== '', 150, 'the bot did not reach the win');
        const until = Date.now() + 20000;
        let shown = opened;
        while (shown.winCoins === opened.winCoins || shown.winCoins === '') {
            if (Date.now() >= until) fail(`the win popup's coins stayed at "${opened.winCoins}"`);
            await sleep(20);
            shown = (await state(tab)) ?? shown;
        }
        browser.child.kill('SIGKILL');
        await new Promise((resolve) => (browser.child.exitCode !== null ? resolve() : browser.child.once('exit', resolve)));
        browser = await Browser.launch(context.chromium, chromiumArgs(profile));
        const again = await openTab(browser);
        await again.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        const back = await waitFor(again, (s) => s.frames > 0, 60, 'no start after the kill');
        if (back.level < 2 || back.coins < 100) {
            fail(`killed as the coins showed ("${shown.winCoins}"), the next start has level ${back.level} and ${back.coins} coins`);
        }
        return `killed as the win showed "${shown.winCoins}"; the next start has level ${back.level} and ${back.coins} coins`;
    } finally {
        await browser.close();
        server.close();
    }
}

export const leaveChecks = [
    ['the back button closes a popup, then leaves with the save kept', backButton],
    ['a browser killed as the win\'s coins show keeps them', killedAtTheWin],
];
