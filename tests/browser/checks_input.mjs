// The heroine is picked by mouse as a player does it: a click on the right-hand card, then a
// swipe down on it, and the play scene opens. The canvas sits in the middle of a wide window, of a
// narrow one, or of a portal's frame that is itself at an offset; the mouse's press, moves and
// release must all land where they are on the canvas. The browser's back, with no popup open,
// leaves the game for the page before it.
import { fail, openTab, pickHeroine, sleep, waitFor, withBrowser } from './session.mjs';

const page = 'index.html?ads=none&noWorker';
const frame = `<!doctype html><body style="margin:0;background:#123">
<iframe id="game" src="${page}" style="position:absolute;left:190px;top:90px;width:900px;height:800px;border:6px solid #000"></iframe>`;

async function pickHeroineByMouse(tab, top = tab, frameSelector = null) {
    await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
    // The loading bar runs four seconds before the cards come.
    await sleep(5500);
    const rect = await pickHeroine(tab, 2, { top, frameSelector });
    return `canvas at (${Math.round(rect.left)}, ${Math.round(rect.top)}), ${Math.round(rect.width)} px wide`;
}

// The frame's own window holds the game's state.
function inFrame(tab) {
    return {
        ...tab,
        send: tab.send.bind(tab),
        messages: tab.messages,
        evaluate: (expression) => tab.evaluate(`document.getElementById('game').contentWindow.eval(${JSON.stringify(expression)})`),
    };
}

async function inWindow(context, width, height) {
    return withBrowser(context, { size: { width, height } }, async (browser, origin) => {
        const tab = await openTab(browser, { width, height });
        await tab.send('Page.navigate', { url: `${origin}/${page}` });
        return pickHeroineByMouse(tab);
    });
}

async function backLeaves(context) {
    return withBrowser(context, { serve: { extra: { '/before.html': '<!doctype html><title>before</title>' } } },
                       async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/before.html` });
        await sleep(300);
        await tab.send('Page.navigate', { url: `${origin}/${page}` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        await sleep(500);
        // What the browser's back button does: the entry before the current one.
        const { currentIndex, entries } = await tab.send('Page.getNavigationHistory');
        await tab.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
        const until = Date.now() + 8000;
        while (Date.now() < until) {
            // The tab is briefly between pages while it goes back.
            const now = await tab.send('Page.getNavigationHistory').catch(() => null);
            if (now?.entries[now.currentIndex].url.endsWith('/before.html')) return 'back at before.html';
            await sleep(200);
        }
        const now = await tab.send('Page.getNavigationHistory');
        fail(`the browser's back left the player on ${now.entries[now.currentIndex].url}`);
    });
}

export const inputChecks = [
    ["the browser's back with no popup leaves the game", backLeaves],
    ['mouse in a 1920x1080 window', (context) => inWindow(context, 1920, 1080)],
    ['mouse in a 700x960 window', (context) => inWindow(context, 700, 960)],
    ['mouse in a frame at an offset', (context) =>
        withBrowser(context, { size: { width: 1280, height: 1000 }, serve: { extra: { '/frame.html': frame } } },
                    async (browser, origin) => {
                        const tab = await openTab(browser, { width: 1280, height: 1000 });
                        await tab.send('Page.navigate', { url: `${origin}/frame.html` });
                        await sleep(500);
                        return pickHeroineByMouse(inFrame(tab), tab, '#game');
                    })],
];
inputChecks.concurrent = true;
