// What the browser checks share: Chromium started on a profile of its own with a tab at a given
// window size, the page's state (window.dressup) read, waits with a bound, and real mouse and touch
// input sent through the browser's input pipeline (Input.dispatch*), as a player's would be.
import { Browser } from './cdp.mjs';

export class Failure extends Error {}
export const fail = (why) => { throw new Failure(why); };
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// WebGL on the CPU (ANGLE on SwiftShader: no GPU here), the background throttles off so rAF keeps
// its pace; as root (CI containers) Chromium needs --no-sandbox.
export function chromiumArgs(profile, { width = 540, height = 960, extra = [] } = {}) {
    const args = [
        '--headless', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
        '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
        '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-sync',
        '--disable-background-networking', '--disable-component-update', '--disable-dev-shm-usage',
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows', '--autoplay-policy=no-user-gesture-required',
        '--mute-audio', ...extra,
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return args;
}

// A page (tab) with its console kept, its window sized, optionally a script run before the page's own.
export async function openTab(browser, { width = 540, height = 960, scale = 1, mobile = false, before } = {}) {
    const page = await browser.openPage();
    page.messages = [];
    page.onEvent((method, params) => {
        if (method === 'Runtime.consoleAPICalled') {
            page.messages.push(`console.${params.type}: ${params.args.map((a) => a.value ?? a.description).join(' ')}`);
        } else if (method === 'Runtime.exceptionThrown') {
            page.messages.push(`exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
        }
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    if (mobile) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    if (before) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: before });
    return page;
}

export async function launch(chromium, profile, size = {}) {
    return Browser.launch(chromium, chromiumArgs(profile, size));
}

export async function state(page) {
    return page.evaluate(`(() => {
        const d = window.dressup;
        return d ? { frames: d.frames, level: d.level, coins: d.coins, firstFrameMs: d.firstFrameMs, scene: d.scene,
                     error: d.error, popup: d.popup, winCoins: d.winCoins, save: d.save, notice: d.notice, failure: d.failure, progress: d.progress,
                     noticeShown: !document.getElementById('notice')?.hidden,
                     noticeText: document.getElementById('noticeText')?.textContent ?? '' } : null;
    })()`);
}

// Polls `test(state)` until it holds; fails with `why` and the last state after `seconds`.
export async function waitFor(page, test, seconds, why) {
    const until = Date.now() + seconds * 1000;
    let last = null;
    for (;;) {
        last = await state(page).catch(() => null);
        if (last && test(last)) return last;
        if (Date.now() >= until) {
            fail(`${why} within ${seconds} s (last: ${JSON.stringify(last)}; page said: ${page.messages.slice(-5).join(' | ')})`);
        }
        await sleep(200);
    }
}

export async function visibleText(page, selector) {
    return page.evaluate(`(() => {
        const e = document.querySelector(${JSON.stringify(selector)});
        if (!e) return null;
        const r = e.getBoundingClientRect();
        return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden' ? e.innerText : null;
    })()`);
}

// Where the game's canvas is in the tab's viewport (CSS pixels), through frames at an offset too.
export async function canvasRect(page, frameSelector = null) {
    return page.evaluate(`(() => {
        let doc = document, dx = 0, dy = 0;
        ${frameSelector ? `const f = document.querySelector(${JSON.stringify(frameSelector)});
        const fr = f.getBoundingClientRect(); dx = fr.left + f.clientLeft; dy = fr.top + f.clientTop; doc = f.contentDocument;` : ''}
        const r = doc.getElementById('canvas').getBoundingClientRect();
        return { left: r.left + dx, top: r.top + dy, width: r.width, height: r.height };
    })()`);
}

// A press, a move in steps and a release of the left mouse button, at viewport points.
export async function mouseDrag(page, from, to, steps = 8) {
    const at = (p, type, extra = {}) => page.send('Input.dispatchMouseEvent',
                                                   { type, x: p.x, y: p.y, button: 'left', clickCount: 1, ...extra });
    await at(from, 'mouseMoved', { button: 'none' });
    await at(from, 'mousePressed', { buttons: 1 });
    await sleep(80);
    for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await at({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }, 'mouseMoved', { buttons: 1 });
        await sleep(30);
    }
    await sleep(60);
    await at(to, 'mouseReleased', { buttons: 0 });
}

export async function mouseTap(page, p) {
    await mouseDrag(page, p, p, 1);
}

// Runs `body(browser, origin, served)` with Chromium on a fresh profile and the build served, and
// closes both whatever happens.
export async function withBrowser(context, { size = {}, serve = {}, extra = [] } = {}, body) {
    const { server, origin, served } = await context.serve(serve);
    const browser = await Browser.launch(context.chromium, chromiumArgs(context.profile(), { ...size, extra }));
    try {
        return await body(browser, origin, served);
    } finally {
        await browser.close();
        server.close();
    }
}

// The value of an expression in the page once its promise settles.
export async function settled(page, expression) {
    const { result, exceptionDetails } = await page.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) fail(`the page threw: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
}

// The first run's heroine picked by mouse: a click on card 0, 1 or 2 (left to right), then a swipe
// down on it; the play scene opens. The boot scene lays them out on 1080 x 1920 units centred on the
// screen, their middles 340 units apart and 80 above the middle.
export async function pickHeroine(tab, card, { front = false, top = tab, frameSelector = null } = {}) {
    // A tab behind another is hidden, and the game pauses there: the player brings it forward and
    // the loading bar runs its four seconds before the cards.
    if (front) {
        await tab.send('Page.bringToFront');
        await sleep(5500);
    }
    const rect = await canvasRect(top, frameSelector);
    const unit = rect.height / 1920;
    const at = { x: rect.left + rect.width / 2 + [-340, 0, 340][card] * unit, y: rect.top + rect.height / 2 - 80 * unit };
    // A loaded machine may still be on the loading bar: the player tries again.
    for (let attempt = 0; attempt < 3; ++attempt) {
        await mouseTap(tab, at);
        await sleep(1500);
        await mouseDrag(tab, at, { x: at.x, y: at.y + rect.height * 0.2 });
        const until = Date.now() + 5000;
        while (Date.now() < until) {
            if ((await state(tab))?.scene === 'MainGame') return rect;
            await sleep(250);
        }
    }
    fail(`a click and a swipe on card ${card + 1} at (${Math.round(at.x)}, ${Math.round(at.y)}) did not open the play ` +
         `scene (canvas at ${JSON.stringify(rect)}; scene ${(await state(tab))?.scene})`);
}

// Every file of the tab's save folder as text, by path (the game's settings, its event logs).
export async function saveFiles(tab) {
    return tab.evaluate(`(() => {
        const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').flatMap((n) => {
            const p = dir + '/' + n;
            return FS.isDir(FS.stat(p).mode) ? walk(p) : [p];
        });
        return Object.fromEntries(walk('/save').map((p) => [p, new TextDecoder().decode(FS.readFile(p))]));
    })()`);
}

// The lines of the save's analytics log that the tab wrote (each has its own time).
export function eventLines(files) {
    const log = Object.entries(files).find(([p]) => p.endsWith('/events.jsonl'));
    return log ? log[1].split('\n').filter((l) => l.trim()) : [];
}
