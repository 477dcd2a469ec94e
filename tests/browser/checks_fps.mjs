// Frames a second while the bot plays, over 30 s (DRESSUP_FPS_SECONDS), in a 540 x 960 window at
// 1x and on a 20:9 phone (412 x 915) at 3x density, where the canvas must fill the whole screen.
// The rates are reported, not held to a figure: they measure this machine's CPU-drawn WebGL.
import { canvasRect, fail, openTab, sleep, state, waitFor, withBrowser } from './session.mjs';

const seconds = Number(process.env.DRESSUP_FPS_SECONDS ?? 30);

async function framesPerSecond(context, { width, height, scale, mobile, query = '' }) {
    return withBrowser(context, { size: { width, height } }, async (browser, origin) => {
        const tab = await openTab(browser, { width, height, scale, mobile });
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker&autoplay${query}` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        const rect = await canvasRect(tab);
        if (mobile && (Math.round(rect.width) !== width || Math.round(rect.height) !== height)) {
            fail(`on a ${width} x ${height} phone the canvas is ${Math.round(rect.width)} x ${Math.round(rect.height)} at ` +
                 `(${Math.round(rect.left)}, ${Math.round(rect.top)}), not the whole screen`);
        }
        const buffer = await tab.evaluate(`[document.getElementById('canvas').width, document.getElementById('canvas').height]`);
        await sleep(2000);
        const from = await state(tab);
        const started = Date.now();
        await sleep(seconds * 1000);
        const to = await state(tab);
        const fps = (to.frames - from.frames) / ((Date.now() - started) / 1000);
        return `${fps.toFixed(1)} fps over ${seconds} s, drawing ${buffer[0]} x ${buffer[1]} (scene ${to.scene})`;
    });
}

export const fpsChecks = [
    ['fps at 1x (540 x 960)', (c) => framesPerSecond(c, { width: 540, height: 960, scale: 1, mobile: false })],
    ['fps at 3x on a 20:9 phone (412 x 915)', (c) => framesPerSecond(c, { width: 412, height: 915, scale: 3, mobile: true })],
];
if (process.env.DRESSUP_FPS_NATIVE) {
    fpsChecks.push(['fps at 3x drawn at full density', (c) =>
        framesPerSecond(c, { width: 412, height: 915, scale: 3, mobile: true, query: '&renderScale=native' })]);
}
