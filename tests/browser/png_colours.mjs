// Reads a screenshot (8-bit RGB or RGBA PNG, as Chromium writes them) and sums up its colours,
// so the test can tell a drawn play screen from a flat, black or never-drawn canvas.
import { inflateSync } from 'node:zlib';

function decodePng(png) {
    const signature = '89504e470d0a1a0a';
    if (png.subarray(0, 8).toString('hex') !== signature) throw new Error('the screenshot is not a PNG');
    let width = 0, height = 0, channels = 0;
    const data = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colour = body[9], interlace = body[12];
            channels = { 2: 3, 6: 4 }[colour];
            if (depth !== 8 || !channels || interlace !== 0) {
                throw new Error(`unexpected screenshot format (depth ${depth}, colour ${colour}, interlace ${interlace})`);
            }
        } else if (type === 'IDAT') {
            data.push(body);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = y * stride;
        for (let x = 0; x < stride; x++) {
            const left = x >= channels ? pixels[row + x - channels] : 0;
            const up = y > 0 ? pixels[row - stride + x] : 0;
            const upLeft = y > 0 && x >= channels ? pixels[row - stride + x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            pixels[row + x] = (line[x] + predicted) & 0xff;
        }
    }
    return { width, height, channels, pixels };
}

// Colours fall into 8 x 8 x 8 bins; a bin counts when it holds at least 0.5% of the picture.
export function colourSummary(png) {
    const { width, height, channels, pixels } = decodePng(png);
    const counts = new Map();
    let dark = 0;
    for (let at = 0; at < pixels.length; at += channels) {
        const r = pixels[at], g = pixels[at + 1], b = pixels[at + 2];
        if (r < 16 && g < 16 && b < 16) dark++;
        const bin = (r >> 5) << 6 | (g >> 5) << 3 | (b >> 5);
        counts.set(bin, (counts.get(bin) ?? 0) + 1);
    }
    const total = width * height;
    const sizes = [...counts.values()].sort((a, b) => b - a);
    return {
        width,
        height,
        bins: sizes.filter((n) => n >= total * 0.005).length,
        largestShare: sizes[0] / total,
        darkShare: dark / total,
    };
}

// Why a screenshot does not look like a drawn play screen, or null when it does.
export function notAPlayScreen(summary, minimumBins) {
    if (summary.darkShare > 0.9) return `it is black (${pct(summary.darkShare)} of the pixels)`;
    if (summary.largestShare > 0.97) return `it is one flat colour (${pct(summary.largestShare)} of the pixels)`;
    if (summary.bins < minimumBins) return `it has ${summary.bins} colours where a play screen has at least ${minimumBins}`;
    return null;
}

function pct(share) {
    return `${(share * 100).toFixed(1)}%`;
}
