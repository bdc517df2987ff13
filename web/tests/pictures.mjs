// A chart of the page against the window's drawing of the same view. The
// two are drawn by different rasterisers (chromium's canvas and Qt's
// painter), so edges may fall on neighbouring pixels and be blended
// differently; nothing else may differ. Both are laid out by one rule
// (chart/ChartLayout.*), so every part stands at the same pixel. The
// tolerance lets through only what antialiasing (and the rendering of the
// same glyphs by another rasteriser) explains.
export const PictureTolerance = {
    // Two pixels are the same colour while no channel differs by more than
    // this: blends of an edge stay within it, a series drawn in another
    // colour (or not at all) does not.
    channel: 64,
    // A pixel of other colour is an antialiased edge when its colour is found
    // within this many pixels in the other picture, or a blend of two colours
    // found there, and the other's colour likewise in its own: an edge moved
    // by a pixel, or drawn with antialiasing in one picture and without in
    // the other. Text is the same font in both at the same places; its
    // glyphs differ only so (the browser's hinting and gamma are not Qt's).
    reach: 1,
    blends: true,
    // Of all pixels, at most this share may be such moved edges. Measured on
    // the window's pictures of the default run and of a zoom: the whole
    // picture moved by one pixel leaves nothing unexplained but moves 6-20 %
    // of the pixels (a plot a pixel off is a layout difference, not
    // antialiasing, and fails); moved by two, thousands of pixels are
    // unexplained. Antialiasing moves some edges, not all: a few per cent.
    moved: 0.03,
    // Pixels explained by neither: inside the plot at most this share of the
    // chart's pixels. The series' steep one-pixel lines and arrow heads,
    // which the window draws without antialiasing and the page with, spread
    // a line over two pixels of a row whose blend is not within a pixel of
    // the window's line. Measured on the table's pictures: at most 0.29 % of
    // a chart; a series missing, in another colour or from another view
    // leaves more.
    unexplained: 0.005,
    // In the boxes of texts (title, labels, legend entries), at most this
    // share of their pixels: the browser puts glyphs at fractions of a pixel
    // and Qt at whole pixels, so a stem one pixel wide and black in one is two
    // grey pixels in the other. Measured on the table's pictures: at most
    // 0.28 % (the legend's texts; a label's, none).
    unexplainedText: 0.01,
    // Anywhere else (ticks, frame, grid, the legend's frame and symbols): none.
    unexplainedElsewhere: 0,
};

// The page against its own pictures: the same rasteriser, so every pixel alike.
export const SameRasteriser = {channel: 0, reach: 0, moved: 0, unexplained: 0, unexplainedText: 0, unexplainedElsewhere: 0,
                               blends: false};

// Compares the canvas `chart` of page with the PNG in `expected` (a Buffer)
// (the plot and the texts' boxes are the chart's as the page laid it out);
// says whether they agree within the tolerance, with the counts, and gives
// the page's picture and a picture of the differences (red: unexplained,
// yellow: a moved edge) as base64 PNGs.
export function PictureDifference(page, chart, expected, tolerance) {
    return page.evaluate(async (id, png, tolerance) => {
        const canvas = document.getElementById(id);
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const width = canvas.width, height = canvas.height;
        const sizes = `page ${width}×${height}, window ${image.width}×${image.height}`;
        if (image.width !== width || image.height !== height)
            return {within: false, summary: `sizes differ: ${sizes}`, pagePicture: canvas.toDataURL().split(",")[1],
                    differencePicture: canvas.toDataURL().split(",")[1]};
        const other = new OffscreenCanvas(width, height).getContext("2d");
        other.drawImage(image, 0, 0);
        const a = canvas.getContext("2d").getImageData(0, 0, width, height).data;
        const b = other.getImageData(0, 0, width, height).data;
        const same = (p, i, q, j) => Math.abs(p[i] - q[j]) <= tolerance.channel && Math.abs(p[i + 1] - q[j + 1]) <= tolerance.channel
            && Math.abs(p[i + 2] - q[j + 2]) <= tolerance.channel;
        // Whether the colour at (x, y) of p is found within reach of it in q,
        // alone or, when tolerance.blends, as a blend of two colours found there:
        // an edge drawn with antialiasing in one picture and without in the
        // other, or cut at another fraction of a pixel.
        const blend = (p, i, q, j, k) => {
            let along = 0, length = 0;
            for (let c = 0; c < 3; c++) {
                const d = q[k + c] - q[j + c];
                along += (p[i + c] - q[j + c]) * d;
                length += d * d;
            }
            const t = length ? Math.max(0, Math.min(1, along / length)) : 0;
            for (let c = 0; c < 3; c++)
                if (Math.abs(p[i + c] - (q[j + c] + t * (q[k + c] - q[j + c]))) > tolerance.channel) return false;
            return true;
        };
        const near = (p, q, x, y) => {
            const i = (y * width + x) * 4;
            const around = [];
            for (let dy = -tolerance.reach; dy <= tolerance.reach; dy++)
                for (let dx = -tolerance.reach; dx <= tolerance.reach; dx++) {
                    const u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < width && v < height) around.push((v * width + u) * 4);
                }
            if (around.some((j) => same(p, i, q, j))) return true;
            if (tolerance.blends)
                for (let a = 0; a < around.length; a++)
                    for (let b = a + 1; b < around.length; b++)
                        if (blend(p, i, q, around[a], around[b])) return true;
            return false;
        };
        // The plot in canvas pixels.
        const chartOf = typeof Page !== "undefined" && Page.charts[id];
        const l = chartOf && chartOf.lastLayout, k = l ? width / l.width : 1;
        const plot = l ? [l.left * k, l.top * k, l.right * k, l.bottom * k] : [0, 0, width, height];
        const inPlot = (x, y) => x >= plot[0] && x < plot[2] && y >= plot[1] && y < plot[3];
        const texts = !l ? [] : [l.title, ...Object.values(chartOf.drawnLabels).flat().map((d) => d.box), ...l.entries.map((e) => e.text)]
            .filter((box) => box[2] > 0 && box[3] > 0).map((box) => box.map((v) => v * k));
        const inText = (x, y) => texts.some(([left, top, w, h]) => x >= left && x < left + w && y >= top && y < top + h);
        let textPixels = 0;
        for (let y = 0; y < height; y++)
            for (let x = 0; x < width; x++) if (!inPlot(x, y) && inText(x, y)) textPixels++;
        const difference = new ImageData(width, height);
        let moved = 0, unexplained = 0, unexplainedText = 0, unexplainedElsewhere = 0;
        const firstUnexplained = [];
        for (let y = 0; y < height; y++)
            for (let x = 0; x < width; x++) {
                const i = (y * width + x) * 4;
                difference.data[i + 3] = 255;
                if (same(a, i, b, i)) {
                    difference.data[i] = difference.data[i + 1] = difference.data[i + 2] = 255 - (255 - a[i + 1]) / 4;
                } else if (near(a, b, x, y) && near(b, a, x, y)) {
                    moved++;
                    difference.data[i] = difference.data[i + 1] = 255;
                } else {
                    if (inPlot(x, y)) unexplained++;
                    else if (inText(x, y)) unexplainedText++;
                    else unexplainedElsewhere++;
                    if (firstUnexplained.length < 5) firstUnexplained.push([x, y]);
                    difference.data[i] = 255;
                }
            }
        const shown = new OffscreenCanvas(width, height);
        shown.getContext("2d").putImageData(difference, 0, 0);
        const blob = await shown.convertToBlob({type: "image/png"});
        const bytes = new Uint8Array(await blob.arrayBuffer());
        let binary = "";
        for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        const pixels = width * height;
        return {
            within: moved <= tolerance.moved * pixels && unexplained <= tolerance.unexplained * pixels
                && unexplainedText <= tolerance.unexplainedText * textPixels && unexplainedElsewhere <= tolerance.unexplainedElsewhere,
            summary: `${sizes}; moved edges ${moved} of ${pixels} pixels (${(100 * moved / pixels).toFixed(2)} %), ` +
                     `unexplained ${unexplained} in the plot, ${unexplainedText} in texts (of ${textPixels}), ${unexplainedElsewhere} elsewhere${firstUnexplained.length ? `, first at ${JSON.stringify(firstUnexplained)}` : ""}`,
            moved, unexplained, unexplainedText, unexplainedElsewhere, pixels,
            pagePicture: canvas.toDataURL().split(",")[1],
            differencePicture: btoa(binary),
        };
    }, chart, expected.toString("base64"), tolerance);
}
