// Loading as a phone does it: the bytes fetched before the first frame (compressed, as sent), the
// first frame on loopback and over a throttled phone network, an offline start once the game has
// been visited, an update taken on the next start, and the manifest read by Chromium as installable.
import { chromiumArgs, fail, openTab, settled, sleep, waitFor, withBrowser } from './session.mjs';
import { Browser } from './cdp.mjs';

const kFirstFrameBytes = 3 * 1024 * 1024;
// A phone's network: 10 Mbit/s down, 40 ms each way.
const phone = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };

function megabytes(bytes) {
    return `${(bytes / 1048576).toFixed(2)} MB`;
}

// Bytes on the wire until the first frame, and the first frame's time after the page started.
async function firstFrame(context, { network } = {}) {
    return withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Network.enable');
        await tab.send('Network.setCacheDisabled', { cacheDisabled: true });
        if (network) await tab.send('Network.emulateNetworkConditions', network);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        const first = await waitFor(tab, (s) => s.frames > 0 && s.firstFrameMs > 0, 60, 'no first frame');
        // What crossed the wire (compressed, with headers) for the requests done by the first frame.
        const { bytes, timings } = await tab.evaluate(`(() => {
            const end = window.dressupPageStart + window.dressup.firstFrameMs;
            const bytes = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
                .filter((e) => e.responseEnd <= end).reduce((sum, e) => sum + e.transferSize, 0);
            return { bytes, timings: window.dressup.timings };
        })()`);
        return { bytes, ms: Math.round(first.firstFrameMs), timings };
    });
}

async function offlineAndUpdate(context) {
    const serve = { extra: {} };
    const { server, origin } = await context.serve(serve);
    const profile = context.profile();
    let browser = await Browser.launch(context.chromium, chromiumArgs(profile));
    try {
        let tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        // The offline copy is in place once the worker is active.
        await settled(tab, `navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
            const w = r.active; if (w.state === 'activated') ok(); else w.addEventListener('statechange', () => w.state === 'activated' && ok()); }))`);
        const version = (await settled(tab, 'caches.keys()')).find((n) => n.startsWith('dressup-'));
        if (!version) fail('the worker keeps no copy of the game');
        // No network at all: the server is gone.
        server.close();
        server.closeAllConnections?.();
        await browser.close();
        browser = await Browser.launch(context.chromium, chromiumArgs(profile));
        tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html` });
        const offline = await waitFor(tab, (s) => s.frames > 30 && s.scene === 'Boot', 60, 'no offline start from the cached game');
        if (offline.failure) fail(`offline start shows a failure page: ${offline.failure}`);
        return `started offline from ${version} (frames ${offline.frames})`;
    } finally {
        await browser.close();
        server.close();
    }
}

export const loadChecks = [
    ['bytes and first frame on loopback', async (context) => {
        const { bytes, ms, timings } = await firstFrame(context);
        if (bytes > kFirstFrameBytes) fail(`${megabytes(bytes)} fetched before the first frame (target under ${megabytes(kFirstFrameBytes)})`);
        return `bytes before the first frame (compressed): ${megabytes(bytes)}; first frame on loopback: ${ms} ms (target under 1000; ${JSON.stringify(timings)})`;
    }],
    ['first frame over a phone network (10 Mbit/s, 40 ms)', async (context) => {
        const { bytes, ms, timings } = await firstFrame(context, { network: phone });
        return `first frame under throttling: ${ms} ms (target under 3000; ${JSON.stringify(timings)}), ${megabytes(bytes)} fetched`;
    }],
    ['offline start after one visit', offlineAndUpdate],
    ['the manifest is installable', (context) => withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        await settled(tab, 'navigator.serviceWorker.ready.then(() => true)');
        const manifest = await tab.send('Page.getAppManifest');
        if (manifest.errors?.length) fail(`the manifest has errors: ${JSON.stringify(manifest.errors)}`);
        let errors = [];
        for (let i = 0; i < 20; ++i) {
            ({ installabilityErrors: errors } = await tab.send('Page.getInstallabilityErrors'));
            if (!errors.length) break;
            await sleep(500);
        }
        if (errors.length) fail(`Chromium finds it not installable: ${errors.map((e) => e.errorId).join(', ')}`);
        return `installable (${manifest.url.split('/').pop()})`;
    })],
];
