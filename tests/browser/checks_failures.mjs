// When the game cannot start, the player sees a page that says what went wrong and what to try,
// with a button that tries again: no WebGL, a missing dressup.js, a missing or truncated
// dressup.wasm. The retry, once the fault is gone, starts the game.
import { fail, openTab, sleep, state, visibleText, waitFor, withBrowser } from './session.mjs';

const page = 'index.html?ads=none&noWorker';

async function failurePage(context, { serve = {}, extra = [], title, retried = false }) {
    return withBrowser(context, { serve, extra }, async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/${page}` });
        await waitFor(tab, (s) => s.failure, 30, 'no failure page');
        const shown = await visibleText(tab, '#failure');
        if (!shown || !shown.includes(title)) fail(`the failure page says "${shown}", not "${title}"`);
        const retry = await tab.evaluate(`(() => { const r = document.getElementById('retry').getBoundingClientRect();
                                                   return r.width > 0 ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : null; })()`);
        if (!retry) fail('the failure page has no retry button to press');
        if (retried) {
            // The fault is gone (the server has the file again): the button starts the game.
            serve.hide.length = 0;
            for (const type of ['mousePressed', 'mouseReleased']) {
                await tab.send('Input.dispatchMouseEvent', { type, x: retry.x, y: retry.y, button: 'left', clickCount: 1 });
            }
            await sleep(500);
            await waitFor(tab, (s) => s.frames > 0 && !s.failure, 60, 'the retry did not start the game');
        }
        return shown.replace(/\s+/g, ' ').slice(0, 70) + '…';
    });
}

export const failureChecks = [
    ['no WebGL', (c) => failurePage(c, { extra: ['--disable-webgl', '--disable-3d-apis'], title: 'cannot draw the game' })],
    ['a missing dressup.js, then a retry', (c) => failurePage(c, { serve: { hide: ['dressup.js'] }, title: 'did not finish downloading', retried: true })],
    ['a missing dressup.wasm', (c) => failurePage(c, { serve: { hide: ['dressup.wasm'] }, title: 'did not finish downloading' })],
    ['a truncated dressup.wasm', (c) => failurePage(c, { serve: { truncate: { 'dressup.wasm': 200000 } }, title: 'did not finish downloading' })],
];
failureChecks.concurrent = true;
