// The page's charts: arrow and area series drawn on a canvas, with axes,
// legend, zoom, un-zoom and pan. Points arrive in batches; a chart repaints at
// most once per animation frame.
"use strict";

// The reports of a run as they arrive, kept only until every chart has drawn
// them (the run itself stays in the worker's run record): batches of rows of
// doubles, one a step. Row 0 is the seed: zero error at t = 0. (The axes
// follow the reports in the module: rk2_reports_take.)
class TReports {
    constructor(width, most = 1 << 15) {
        this.width = width;
        this.most = most;  // rows kept at most, whatever the charts still want
        this.readers = [];  // each says the first row it still wants
        this.clear();
    }
    clear() {
        this.count = 1;
        this.batches = [{first: 0, data: new Float64Array(this.width)}];
    }
    get first() {
        return this.batches.length ? this.batches[0].first : this.count;
    }
    append(batch) {
        this.batches.push({first: this.count, data: batch});
        this.count += batch.length / this.width;
        this.trim();
    }
    trim() {
        const wanted = Math.min(this.count, ...this.readers.map((reader) => reader()));
        while (this.batches.length > 1) {
            const oldest = this.batches[0], end = oldest.first + oldest.data.length / this.width;
            if (end >= wanted && this.count - oldest.first <= this.most) break;
            this.batches.shift();
        }
    }
    // Rows from .. to - 1 as one array ({data, width, first, count: to}), or
    // null when some are gone. Rows of several batches are copied into
    // scratch.data (grown as needed, kept by the caller for next time).
    rows(from, to = this.count, scratch = {}) {
        if (from < this.first) return null;
        const w = this.width, kept = this.batches.filter((b) => b.first + b.data.length / w > from && b.first < to);
        if (kept.length === 1) return {data: kept[0].data, width: w, first: kept[0].first, count: to};
        const first = kept.length ? Math.max(kept[0].first, from) : to;
        const size = (to - first) * w;
        if (!scratch.data || scratch.data.length < size) scratch.data = new Float64Array(Math.max(size, 2 * (scratch.data ? scratch.data.length : 0)));
        for (const b of kept) {
            const start = Math.max(b.first, first), end = Math.min(b.first + b.data.length / w, to);
            scratch.data.set(b.data.subarray((start - b.first) * w, (end - b.first) * w), (start - first) * w);
        }
        return {data: scratch.data, width: w, first, count: to};
    }
}

// What of the run record a series shows: the exact or the computed arrows,
// or one of its error curves (RK2_CHARTS gives its number).
function RecordedSeriesOf(s) {
    return s.kind === "arrow" ? {kind: "arrow", exact: s.data === "exactPath"} : {kind: "area", error: s.recordError};
}

// An axis's value-to-pixel mapping, as the chart core's (chart/AxisRule.h):
// pixel = base + (coordinate - origin) * scale, the coordinate being the
// value, or on a logarithmic axis its logarithm (floor for zero and below).
function AxisMapping(range, from, to, vertical, log = false) {
    const scale = (to - from - 1) / (range.max - range.min);
    return vertical ? {origin: range.max, base: from + 0.5, scale: -scale, log, floor: range.min}
        : {origin: range.min, base: from + 0.5, scale, log, floor: range.min};
}

// One axis of a chart: its range, ticks and labels come from the desktop's
// axis rule in the module (web/Rk2WebAxes.cpp), set up from the charts' table.
const AxisSides = {left: 0, right: 1, top: 2, bottom: 3};

class TChartAxis {
    constructor(module, chartName, side) {
        this.module = module;
        this.handle = module.ccall("rk2_axis_new", "number", ["string", "number"], [chartName, AxisSides[side]]);
        this.fixed = module.ccall("rk2_axis_fixed", "number", ["number"], [this.handle]) === 1;
        this.viewRange = null;
        this.log = false;
    }
    // The logarithmic scale on or off; each scale keeps its own view.
    SetLog(on) {
        if (on === this.log) return;
        this.log = on;
        this.module._rk2_axis_log(this.handle, on ? 1 : 0);
        const at = this.module._rk2_axis_view_now(this.handle) >> 3, heap = this.module.HEAPF64;
        this.viewRange = heap[at] ? {min: heap[at + 1], max: heap[at + 2]} : null;
        this.placed = null;
    }
    // A range set by zooming or panning overrides the automatic one until undone.
    get view() { return this.viewRange; }
    set view(range) {
        this.viewRange = range;
        this.module.ccall("rk2_axis_view", null, ["number", "number", "number", "number"],
                          [this.handle, range ? 1 : 0, range ? range.min : 0, range ? range.max : 0]);
    }
    // The range to draw for the reports taken in so far (the view, while one is set).
    range() {
        const at = this.module._rk2_axis_range(this.handle) >> 3;
        return {min: this.module.HEAPF64[at], max: this.module.HEAPF64[at + 1]};
    }
    // The report columns the axis shows (one bit each), and whether an area stands on it.
    show(columns, area) {
        this.module._rk2_axis_columns(this.handle, columns.reduce((bits, c) => bits | (1 << c), 0), area ? 1 : 0);
    }
    forget() {
        this.module.ccall("rk2_axis_forget", null, ["number"], [this.handle]);
    }
    // The ticks over range on a plot [start, start + length), with their
    // labels and where those start along the axis (null: left off), and the
    // widest label a vertical axis needs room for. labelWidth: the room left
    // beside the plot for a vertical axis' labels, -1 while laying out.
    place(range, vertical, start, length, chart, labelWidth, labelHeight, measure) {
        // A frame during a run mostly asks again what the last one asked.
        const key = [range.min, range.max, vertical, start, length, chart.width, chart.height, labelWidth, labelHeight, this.log].join();
        this.placed = this.placed || new Map();
        const known = this.placed.get(key);
        if (known) return known;
        const m = this.module;
        m.textWidth = measure;
        const count = m._rk2_axis_place(this.handle, range.min, range.max, vertical ? 1 : 0, start, length, chart.width,
                                        chart.height, labelWidth, labelHeight);
        const ticks = [];
        for (let i = 0; i < count; i++) {
            const label = m._rk2_tick_label(i);
            ticks.push({value: m._rk2_tick_value(i), text: m.UTF8ToString(m._rk2_tick_text(i)), pixel: m._rk2_tick_pixel(i),
                        width: m._rk2_tick_width(i), labelStart: label === -2147483648 ? null : label});
        }
        const placed = {ticks, widest: m._rk2_ticks_widest()};
        if (this.placed.size >= 4) this.placed.delete(this.placed.keys().next().value);
        this.placed.set(key, placed);
        return placed;
    }
}

// Widths of texts in the context's font, in whole pixels as the desktop counts
// them: its fonts give each glyph's advance in 1/64 pixel, cut, not rounded,
// and round the sum. The browser's width of the whole text (kerning
// included) less what cutting each glyph's advance takes off is that sum.
// Remembered, since the axes ask for the same labels frame after frame.
const TextWidths = new Map();
function TextMeasure(context) {
    const font = context.font;  // asked once: the context's font is slow to read
    const glyph = (character) => {
        const key = `${font}\n\n${character}`;
        let cut = TextWidths.get(key);
        if (cut === undefined) {
            const advance = context.measureText(character).width * 64;
            TextWidths.set(key, cut = (advance - Math.floor(advance)) / 64);
        }
        return cut;
    };
    return (text) => {
        const key = `${font}\n${text}`;
        let width = TextWidths.get(key);
        if (width === undefined) {
            if (TextWidths.size >= 4096) TextWidths.clear();
            let cut = 0;
            for (const character of text) cut += glyph(character);
            TextWidths.set(key, width = Math.round(context.measureText(text).width - cut));
        }
        return width;
    };
}

// A font's ascent and height (ascent and descent) in whole pixels, as the desktop's.
function FontMeasures(context) {
    const m = context.measureText("0");
    const ascent = Math.round(m.fontBoundingBoxAscent);
    return {ascent, height: ascent + Math.round(m.fontBoundingBoxDescent)};
}

// Text at its box's left and in the middle of its height, as the desktop places it.
function TextInBox(g, text, box, font) {
    g.textAlign = "left";
    g.textBaseline = "alphabetic";
    g.fillText(text, box[0], box[1] + Math.floor((box[3] - font.height) / 2) + font.ascent);
}

const LabelFont = "11px Arial, 'Liberation Sans', Arimo, sans-serif";
const LegendBelow = 3;  // the legend's place as the layout rule numbers it: below the plot

class TChart {
    // config: the chart's entry of RK2_CHARTS (title, titleColour, titlePixels,
    // legend, animatedZoomSteps); series: what the page draws of each series.
    constructor(canvas, name, config, series, module) {
        this.canvas = canvas;
        this.config = config;
        this.module = module;
        this.series = series;
        this.layer = document.createElement("canvas");  // the series drawn so far
        this.back = document.createElement("canvas");  // the rest of the picture, under and around the series
        this.backKey = "";
        this.layerKey = "";
        // As on the desktop: the left and bottom axes, and the others where a series runs on them.
        this.axes = {};
        for (const side of ["left", "top", "bottom"])
            if (side === "left" || side === "bottom" || series.some((s) => s.horizontal === side || s.vertical === side))
                this.axes[side] = new TChartAxis(module, name, side);
        this.drawnLabels = {};
        this.viewAskedAt = -Infinity;
        this.dirty = true;
        this.drag = null;
        this.touches = new Map();
        this.animation = null;
        this.BindGestures();
        TChart.All.push(this);
    }

    // The series read their rows from the reports: arrows from row 1 on, the
    // error curves from the seed in row 0 on.
    // viewSource(request) answers with the drawing data of a view from the run
    // record, for when the reports it needs are no longer kept.
    Bind(reports, viewSource) {
        this.reports = reports;
        this.viewSource = viewSource;
        reports.readers.push(() => Math.min(...this.series.map((s) => (s.drawn || 0) - 1)));
        for (const [name, axis] of Object.entries(this.axes))
            axis.show(this.series.flatMap((s) => name === s.horizontal ? s.columns.filter((c, i) => i % 2 === 0)
                                               : name === s.vertical ? s.columns.filter((c, i) => i % 2 === 1) : []),
                      this.series.some((s) => s.kind === "area" && (name === s.horizontal || name === s.vertical)));
    }
    Clear() {
        for (const axis of Object.values(this.axes)) axis.forget();
        for (const s of this.series) s.drawn = 0;
        this.layerKey = "";
        this.asked = null;
        this.generation = (this.generation || 0) + 1;  // a view asked for before is of no use now
        this.Changed();
    }
    Changed() {
        this.dirty = true;
        TChart.Waiting.add(this);
        if (!TChart.frameRequested) {
            TChart.frameRequested = true;
            // During a run a frame waits until FrameInterval has passed since the last one: the
            // page's thread then leaves the run's worker more of a shared processor.
            const wait = TChart.lastFrame + TChart.FrameInterval - performance.now();
            if (wait > 0) setTimeout(() => requestAnimationFrame(TChart.PaintFrame), wait);
            else requestAnimationFrame(TChart.PaintFrame);
        }
    }
    // One animation frame paints the charts that changed, one after another,
    // the one waiting longest first, until the frame has had its time; the
    // others wait for the next frame. So a frame stays short however much
    // has changed, and the page answers its input between frames.
    static PaintFrame() {
        TChart.frameRequested = false;
        const started = TChart.lastFrame = performance.now();
        for (const chart of [...TChart.Waiting]) {
            if (performance.now() - started >= TChart.FrameMilliseconds) break;
            TChart.Waiting.delete(chart);
            if (chart.dirty) chart.Paint();
        }
        if (TChart.Waiting.size && !TChart.frameRequested) {
            TChart.frameRequested = true;
            requestAnimationFrame(TChart.PaintFrame);
        }
    }
    // True when every chart shows all it has been given (no frame or view awaited).
    static AllDrawn() {
        return !TChart.Waiting.size && !TChart.frameRequested && TChart.All.every((chart) => !chart.asked && !chart.dirty && !chart.zoomAnimation);
    }

    // The plot rectangle and every axis's range, for the canvas's size in CSS
    // pixels: the places of the title, the legend, the labels and the plot
    // come from the desktop's layout rule in the module (web/Rk2WebLayout.cpp),
    // told the sizes of the page's texts.
    // ranges: the axes' own unless given.
    Layout(width, height, context, given = null) {
        const c = this.config, m = this.module;
        const ranges = {};
        for (const [name, axis] of Object.entries(this.axes)) ranges[name] = given ? given[name] : axis.range();
        // A frame during a run mostly lays out again what the last one did.
        const key = JSON.stringify([width, height, ranges, c.title, this.series.map((s) => s.title), this.Logarithmic()]);
        if (this.laidOut && this.laidOut.key === key) return this.laidOut.layout;
        // The title takes more lines only where the chart is narrower than it is.
        const titleLines = this.TitleLines(context, width);
        const titleFont = FontMeasures(context);
        context.font = LabelFont;
        const label = FontMeasures(context);
        const measure = m.textWidth = TextMeasure(context);
        const legend = c.legend ? this.series.filter((s) => s.inLegend) : [];
        m._rk2_layout_begin(width, height, titleLines.length * titleFont.height, legend.length ? LegendBelow : -1,
                            label.height, label.ascent);
        for (const s of legend) m._rk2_layout_legend_entry(measure(s.title));
        for (const [name, axis] of Object.entries(this.axes))
            m._rk2_layout_axis(AxisSides[name], axis.handle, ranges[name].min, ranges[name].max, label.height);
        const at = m._rk2_layout_end() >> 2, laid = m.HEAP32;
        const box = (i) => [laid[at + i], laid[at + i + 1], laid[at + i + 2], laid[at + i + 3]];
        const plot = box(8), legendBox = box(4);
        const entries = legendBox[2] > 0 ? legend.map((s, n) => ({s, symbol: box(14 + 8 * n), text: box(18 + 8 * n)})) : [];
        const layout = {left: plot[0], top: plot[1], right: plot[0] + plot[2], bottom: plot[1] + plot[3], ranges,
                        leftWidth: laid[at + 12], width, height, title: box(0), titleLines, titleFont, label,
                        legend: legendBox, entries};
        this.laidOut = {key, layout};
        return layout;
    }

    Paint() {
        this.dirty = false;
        const canvas = this.canvas;
        // TextScale enlarges the whole chart, text included, over the canvas's CSS pixels.
        const ratio = (window.devicePixelRatio || 1) * TChart.TextScale;
        const width = canvas.clientWidth / TChart.TextScale, height = canvas.clientHeight / TChart.TextScale;
        if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
            canvas.width = Math.round(width * ratio);
            canvas.height = Math.round(height * ratio);
        }
        const g = canvas.getContext("2d");
        const layout = this.Layout(width, height, g);
        this.lastLayout = layout;
        const key = JSON.stringify([layout.left, layout.top, layout.right, layout.bottom, layout.ranges, ratio,
                                    canvas.width, canvas.height, this.Logarithmic()]);
        // What lies under and around the series (title, axes, grid, legend) is
        // painted again only when the plot or the ranges change, not each frame.
        if (key !== this.backKey) {
            this.backKey = key;
            this.back.width = canvas.width;
            this.back.height = canvas.height;
            this.PaintBack(this.back.getContext("2d"), layout, ratio, width, height);
        }
        // A frame that only adds rows to what the chart shows paints them
        // straight onto it as well as onto the layer; any other frame puts
        // the picture together again.
        const onTop = key === this.shownKey && !this.drag ? g : null;
        this.PaintLayer(layout, ratio, canvas.width, canvas.height, key, onTop);
        if (onTop && this.shownKey === key) return;
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.drawImage(this.back, 0, 0);
        g.drawImage(this.layer, 0, 0);
        g.setTransform(ratio, 0, 0, ratio, 0, 0);
        this.PaintFrame(g, layout);
        this.shownKey = key;  // the chart shows the back and the layer of this key, and nothing over them
        if (this.drag && this.drag.zooming) {
            this.shownKey = "";
            g.strokeStyle = "#000";
            g.setLineDash([3, 3]);
            const d = this.drag;
            g.strokeRect(Math.min(d.x0, d.x1) + 0.5, Math.min(d.y0, d.y1) + 0.5, Math.abs(d.x1 - d.x0), Math.abs(d.y1 - d.y0));
            g.setLineDash([]);
        }
    }

    // The chart laid out and painted once onto a canvas of its own, with
    // made-up ranges (round picks them) and rows: the browser optimises the
    // drawing code, and compiles the module's layout and label rules for
    // speed, while the page is idle rather than in a run's first frames on a
    // processor shared with the run. The chart is left as it was.
    WarmUp(canvas, round) {
        const kept = {laidOut: this.laidOut, drawnLabels: {...this.drawnLabels}, texts: new Set(TextWidths.keys()),
                      placed: Object.values(this.axes).map((axis) => axis.placed && new Map(axis.placed))};
        try {
            const width = this.canvas.clientWidth || 400, height = this.canvas.clientHeight || 300;
            canvas.width = width;
            canvas.height = height;
            const g = canvas.getContext("2d");
            const size = 10 ** (round % 9 - 4) * (1 + round / 7), t = 10 ** (round % 5 - 1) * (1 + round / 3);
            const ranges = {left: {min: -size, max: size * 1.3}, top: {min: -size * 0.7, max: size},
                            bottom: {min: 0, max: t}};
            const layout = this.Layout(width, height, g, ranges);
            this.PaintBack(g, layout, 1, width, height);
            // Rows of reports and a view's data across the plot.
            const count = 400, rowWidth = RK2_REPORT_WIDTH, rows = new Float64Array(count * rowWidth);
            for (let i = 0; i < count; i++)
                for (let c = 0; c < rowWidth; c++) rows[i * rowWidth + c] = (c === 0 ? t : size * 0.8) * Math.sin(i * (c + 1) / count * 3);
            const view = new Float64Array([2, 1, layout.left + 1, layout.top + 1, layout.left + 2, layout.top + 2,
                                           layout.left + 3, layout.top + 3, layout.right - 3, layout.bottom - 3]);
            const area = new Float64Array([2, layout.left + 1, layout.bottom - 2, layout.left + 9, layout.top + 2]);
            this.Clip(g, layout, 1, () => this.series.forEach((s) => {
                const copy = {...s, columnTops: null};
                this.PaintSeries(g, copy, layout, {data: rows, width: RK2_REPORT_WIDTH, first: 0, count}, 0, false);
                this.PaintView(g, copy, layout, s.kind === "arrow" ? view : area);
            }));
            this.PaintFrame(g, layout);
        } finally {
            this.laidOut = kept.laidOut;
            for (const name of Object.keys(this.drawnLabels)) delete this.drawnLabels[name];
            Object.assign(this.drawnLabels, kept.drawnLabels);
            for (const key of [...TextWidths.keys()]) if (!kept.texts.has(key)) TextWidths.delete(key);
            Object.values(this.axes).forEach((axis, n) => { axis.placed = kept.placed[n]; });
        }
    }
    // Every chart warmed up a few times, a chart a task, unless busy() (a
    // run started): then at once. done() follows either way.
    static WarmUpAll(busy, done) {
        const canvas = document.createElement("canvas"), tasks = [];
        for (let round = 0; round < TChart.WarmUpRounds; round++) for (const chart of TChart.All) tasks.push([chart, round]);
        const next = () => {
            if (!tasks.length || busy()) return done();
            const [chart, round] = tasks.shift();
            chart.WarmUp(canvas, round);
            setTimeout(next, 0);
        };
        next();
    }

    // The plot's frame, over the series.
    PaintFrame(g, layout) {
        g.strokeStyle = "#000";
        g.lineWidth = 1;
        g.strokeRect(layout.left - 0.5, layout.top - 0.5, layout.right - layout.left + 1, layout.bottom - layout.top + 1);
    }

    // The chart as shown, drawn again by the same rules onto another
    // context (the picture saved as SVG): back, series, frame. The series come
    // from the reports while they are all kept, else from a view of the run record.
    async DrawPicture(g) {
        const layout = this.lastLayout;
        this.PaintBack(g, layout, 1, layout.width, layout.height);
        const series = this.series.map((s) => ({...s, columnTops: null}));  // the chart's own drawing state stays
        const views = this.reports.first > 0 ? await this.viewSource({series: this.ViewRequest(layout)}) : null;
        this.Clip(g, layout, 1, () => series.forEach((s, n) => {
            if (views) return views[n] && this.PaintView(g, s, layout, views[n]);
            this.PaintSeries(g, s, layout, this.reports.rows(0, this.reports.count, {}), 0, false);
        }));
        g.setTransform(1, 0, 0, 1, 0, 0);
        this.PaintFrame(g, layout);
    }

    PaintBack(g, layout, ratio, width, height) {
        const c = this.config;
        g.setTransform(ratio, 0, 0, ratio, 0, 0);
        g.fillStyle = "#efefef";
        g.fillRect(0, 0, width, height);
        this.TitleLines(g, width);
        g.fillStyle = c.titleColour;
        g.textAlign = "center";
        g.textBaseline = "alphabetic";
        const title = layout.title, font = layout.titleFont;
        layout.titleLines.forEach((line, i) => g.fillText(line, title[0] + title[2] / 2, title[1] + font.height * i + font.ascent));
        this.PaintAxes(g, layout);
        this.PaintLegend(g, layout);
    }

    // The series go onto a layer of their own; while the plot and the ranges
    // stay, only the points added since the last frame are drawn. A new plot
    // or new ranges draw the reports again while they are all kept; after
    // that, from a view the run record gives (the layer before stays shown
    // until it comes).
    // onTop: the chart's own context, when the rows are to be painted on it too.
    PaintLayer(layout, ratio, width, height, key, onTop) {
        if (key !== this.layerKey && this.reports.first > 0) return this.AskView(key, layout, ratio, width, height);
        const g = this.layer.getContext("2d");
        if (key !== this.layerKey) {
            this.shownKey = "";
            this.layerKey = key;
            this.layer.width = width;
            this.layer.height = height;
            for (const s of this.series) s.drawn = 0;
        }
        // A frame draws a bounded number of rows, so that no frame keeps the
        // page from its input for long; the rest wait for the next frames
        // (or, once the reports are no longer kept, for a view of the record).
        const until = this.series.map((s) => Math.min(this.reports.count, (s.drawn || 0) + TChart.RowsPerFrame));
        const sources = this.series.map((s, n) => this.reports.rows(Math.max(0, (s.drawn || 0) - 1), until[n], s.scratch = s.scratch || {}));
        if (sources.includes(null)) return this.AskView(key, layout, ratio, width, height);
        this.Clip(onTop ? [g, onTop] : g, layout, ratio, () => this.series.forEach((s, n) => {
            this.PaintSeries(onTop ? [g, onTop] : g, s, layout, sources[n], s.drawn || 0, false);
            s.drawn = until[n];
        }));
        if (until.some((u) => u < this.reports.count)) this.Changed();
    }

    // Paints within the plot on each of the contexts (one or an array).
    Clip(targets, layout, ratio, paint) {
        if (!Array.isArray(targets)) targets = [targets];
        for (const g of targets) {
            g.setTransform(ratio, 0, 0, ratio, 0, 0);
            g.save();
            g.beginPath();
            g.rect(layout.left, layout.top, layout.right - layout.left, layout.bottom - layout.top);
            g.clip();
        }
        paint();
        for (const g of targets) g.restore();
    }

    // Asks the run record for what a view needs of each series; the answer
    // holds every report made when the worker answers.
    // One view at a time: the worker answers between two slices of the run,
    // and views asked for faster than it answers would only hold the run back.
    AskView(key, layout, ratio, width, height) {
        if (this.asked) return;
        // During a run the ranges move every few frames, and each view costs
        // the run's worker a walk over the record: a chart then asks at most
        // every ViewInterval, its layer before staying shown meanwhile.
        if (performance.now() - this.viewAskedAt < TChart.ViewInterval) return this.Changed();
        this.viewAskedAt = performance.now();
        this.asked = key;
        const generation = this.generation;
        this.viewSource({series: this.ViewRequest(layout)}).then((data) => {
            this.asked = null;
            if (generation !== this.generation) return this.Changed();  // cleared since: of no use
            // The newest view there is, though the ranges may have moved on
            // since it was asked for: then the next frame asks for theirs.
            this.layerKey = key;
            this.shownKey = "";
            this.layer.width = width;
            this.layer.height = height;
            const g = this.layer.getContext("2d");
            if (data) this.Clip(g, layout, ratio, () => this.series.forEach((s, n) => this.PaintView(g, s, layout, data[n])));
            for (const s of this.series) s.drawn = this.reports.count;
            this.Changed();
        });
    }

    // What a view of the run record is asked for, series by series.
    ViewRequest(layout) {
        const plot = {left: layout.left, top: layout.top, right: layout.right, bottom: layout.bottom};
        return this.series.map((s) => ({
            ...RecordedSeriesOf(s), plot, headReach: 7 + 2,
            horizontal: AxisMapping(layout.ranges[s.horizontal], layout.left, layout.right, false, this.axes[s.horizontal].log),
            vertical: AxisMapping(layout.ranges[s.vertical], layout.top, layout.bottom, true, this.axes[s.vertical].log)}));
    }

    // A series from a view's data (RecordRun.cpp), in pixels: arrows as the
    // pixels they light and the longer arrows, areas as points.
    PaintView(g, s, layout, data) {
        if (s.kind === "arrow") {
            const dots = data[0], arrows = data[1];
            g.fillStyle = s.pointColour;
            const lit = NewPath(g);
            for (let i = 2; i < 2 + dots * 2; i += 2) lit.rect(data[i], data[i + 1], 1, 1);
            g.fill(lit);
            const source = {data: data.subarray(2 + dots * 2), width: 4, first: 0, count: arrows, columns: [0, 1, 2, 3]};
            return this.PaintSeries(g, s, layout, source, 0, true);
        }
        const source = {data: data.subarray(1), width: 2, first: 0, count: data[0], columns: [0, 1]};
        this.PaintSeries(g, s, layout, source, 0, true);
    }

    Mapping(range, from, to, vertical, log = false) {
        const m = AxisMapping(range, from, to, vertical, log);
        if (!log) return (value) => m.base + (value - m.origin) * m.scale;
        return (value) => m.base + ((value > 0 ? Math.log10(value) : value <= 0 ? m.floor : value) - m.origin) * m.scale;
    }

    PaintAxes(g, layout) {
        g.font = LabelFont;
        g.fillStyle = "#000";
        g.lineWidth = 1;
        for (const [name, axis] of Object.entries(this.axes)) {
            const range = layout.ranges[name];
            const vertical = name === "left";
            const font = layout.label, height = font.height;
            const {ticks} = vertical
                ? axis.place(range, true, layout.top, layout.bottom - layout.top, layout, layout.leftWidth, height, TextMeasure(g))
                : axis.place(range, false, layout.left, layout.right - layout.left, layout, -1, height, TextMeasure(g));
            // The grid of an axis a series runs on, as the desktop draws it.
            const grid = this.InUse(name);
            const drawn = this.drawnLabels[name] = [];
            for (const tick of ticks) {
                const p = tick.pixel + 0.5;
                // The tick's pixels and the label's box: the chart core's rule (chart/ChartLayout.*).
                const at = this.module._rk2_axis_mark(AxisSides[name], layout.left, layout.top, layout.right - layout.left,
                                                      layout.bottom - layout.top, tick.pixel, tick.labelStart ?? 0,
                                                      tick.width, height) >> 2;
                const [x0, y0, x1, y1, ...labelBox] = this.module.HEAP32.subarray(at, at + 8);
                g.strokeStyle = "#000";
                g.beginPath();
                // A line through the middles of its first and last pixel, one pixel on.
                if (y0 === y1) { g.moveTo(Math.min(x0, x1), y0 + 0.5); g.lineTo(Math.max(x0, x1) + 1, y0 + 0.5); }
                else { g.moveTo(x0 + 0.5, Math.min(y0, y1)); g.lineTo(x0 + 0.5, Math.max(y0, y1) + 1); }
                g.stroke();
                const box = tick.labelStart !== null ? labelBox : null;
                if (box) {
                    TextInBox(g, tick.text, box, font);
                    drawn.push({value: tick.value, text: tick.text, pixel: tick.pixel, box});
                }
                // Grid: dotted grey lines across the plot.
                if (grid) {
                    g.strokeStyle = "#808080";
                    g.setLineDash([1, 2]);
                    g.beginPath();
                    if (vertical) { g.moveTo(layout.left, p); g.lineTo(layout.right, p); }
                    else { g.moveTo(p, layout.top); g.lineTo(p, layout.bottom); }
                    g.stroke();
                    g.setLineDash([]);
                }
            }
        }
    }

    // Rows from .. source.count - 1 of a source ({data, width, first, count},
    // and columns unless the series' own); its values are pixels already when inPixels.
    // targets: the contexts to paint on (the layer, and the chart itself when
    // a frame only adds rows); the paths are made once for all of them.
    PaintSeries(targets, s, layout, source, from, inPixels) {
        if (!Array.isArray(targets)) targets = [targets];
        const vertical = this.Mapping(layout.ranges[s.vertical], layout.top, layout.bottom, true, this.axes[s.vertical].log);
        const h = inPixels ? (x) => x : this.Mapping(layout.ranges[s.horizontal], layout.left, layout.right, false,
                                                     this.axes[s.horizontal].log);
        const v = inPixels ? (y) => y : vertical;
        const w = source.width, n = source.count;
        const d = source.data, f = source.first;
        const [c0, c1, c2, c3] = source.columns || s.columns;
        if (s.kind === "arrow") {
            const lines = NewPath(targets[0]), dots = NewPath(targets[0]), heads = NewPath(targets[0]);
            let lastX = NaN, lastY = NaN;
            for (let i = inPixels ? from : Math.max(from, 1); i < n; i++) {  // row 0 of the reports is the seed
                const x0 = h(d[(i - f) * w + c0]), y0 = v(d[(i - f) * w + c1]), x1 = h(d[(i - f) * w + c2]), y1 = v(d[(i - f) * w + c3]);
                if (!(Number.isFinite(x0) && Number.isFinite(y0) && Number.isFinite(x1) && Number.isFinite(y1))) continue;
                if (TChart.ArrowIsItsEnds(x0, y0, x1, y1)) {
                    // The usual case in a long run: the arrow is the pixels of its ends.
                    for (const [x, y] of [[x0, y0], [x1, y1]]) {
                        const px = Math.floor(x), py = Math.floor(y);
                        if (px !== lastX || py !== lastY) dots.rect(px, py, 1, 1);
                        lastX = px;
                        lastY = py;
                    }
                    continue;
                }
                lines.moveTo(x0, y0);
                lines.lineTo(x1, y1);
                const length = Math.hypot(x1 - x0, y1 - y0);
                if (length < 3) continue;
                const head = Math.min(7, length * 0.5);
                const ax = (x1 - x0) / length, ay = (y1 - y0) / length;
                const bx = x1 - ax * head, by = y1 - ay * head;
                heads.moveTo(x1, y1);
                heads.lineTo(bx - ay * head * 0.5, by + ax * head * 0.5);
                heads.lineTo(bx + ay * head * 0.5, by - ax * head * 0.5);
                heads.closePath();
            }
            for (const g of targets) {
                g.strokeStyle = s.pointColour;
                g.fillStyle = s.pointColour;
                g.lineWidth = 1;
                g.stroke(lines);
                g.fill(dots);
                g.fill(heads);
            }
            return;
        }
        // Areas join each point to the one before it: start one point back.
        const first = Math.max(0, from - 1);
        if (n - first < 1) return;
        const base = layout.bottom;  // the area reaches down to the bottom of the plot, as on the desktop
        if (s.fill) {
            const g = NewPath(targets[0]);
            g.moveTo(h(d[(first - f) * w + c0]), base);
            // The area reaches up to the highest point of each pixel column:
            // one corner a column, however many points fall into it (a path
            // that runs up and down within its columns costs the canvas dearly
            // and fills nothing more).
            let column = NaN, topX = 0, topY = 0;
            for (let i = first; i < n; i++) {
                const x = h(d[(i - f) * w + c0]), y = v(d[(i - f) * w + c1]);
                if (Math.floor(x) === column) {
                    if (y < topY) { topX = x; topY = y; }
                    continue;
                }
                if (i !== first) g.lineTo(topX, topY);
                column = Math.floor(x);
                topX = x;
                topY = y;
            }
            g.lineTo(topX, topY);
            g.lineTo(h(d[(n - 1 - f) * w + c0]), base);
            g.closePath();
            for (const target of targets) {
                target.fillStyle = s.fillColour;
                target.fill(g);
            }
        }
        if (s.areaLines) {
            // As the desktop draws them: a line in every pixel column that
            // holds a point, from the column's highest point down to the base
            // (a column's line only ever grows).
            const g = NewPath(targets[0]);
            if (from === 0 || !s.columnTops || s.columnTops.length !== layout.right - layout.left)
                s.columnTops = new Float64Array(Math.max(0, layout.right - layout.left)).fill(Infinity);
            for (let i = Math.max(from, 0); i < n; i++) {
                const column = Math.floor(h(d[(i - f) * w + c0])), y = v(d[(i - f) * w + c1]);
                const k = column - layout.left;
                if (!(k >= 0 && k < s.columnTops.length && y < s.columnTops[k])) continue;
                s.columnTops[k] = y;
                g.moveTo(column + 0.5, base);
                g.lineTo(column + 0.5, y);
            }
            for (const target of targets) {
                target.strokeStyle = s.dotted ? SmallDots(target, s.areaLines) : s.areaLines;
                target.stroke(g);
            }
        }
        if (!s.lineColour) return;
        const g = NewPath(targets[0]);
        // As for the fill: within a pixel column only the points that reach
        // beyond the column's highest and lowest so far add to the line.
        let column = NaN, low = 0, high = 0;
        for (let i = first; i < n; i++) {
            const x = h(d[(i - f) * w + c0]), y = v(d[(i - f) * w + c1]);
            if (i === first) {
                g.moveTo(x, y);
            } else if (Math.floor(x) === column && i !== n - 1) {
                if (y < high || y > low) { g.lineTo(x, y); high = Math.min(high, y); low = Math.max(low, y); }
                continue;
            } else {
                g.lineTo(x, y);
            }
            column = Math.floor(x);
            high = low = y;
        }
        for (const target of targets) {
            target.strokeStyle = s.lineDotted ? SmallDots(target, s.lineColour) : s.lineColour;
            target.stroke(g);
        }
    }

    // The title in lines no wider than the chart: one line where it fits. Leaves the title's font set.
    TitleLines(g, width) {
        g.font = `bold ${this.config.titlePixels}px Arial, 'Liberation Sans', Arimo, sans-serif`;
        const lines = [];
        for (const word of this.config.title.split(" ")) {
            const line = lines.length ? `${lines.at(-1)} ${word}` : word;
            if (lines.length && g.measureText(line).width > width - 8 && lines.at(-1).trim()) lines.push(word);
            else if (lines.length) lines[lines.length - 1] = line;
            else lines.push(word);
        }
        return lines;
    }

    // The legend in its box, each entry where the layout put it.
    PaintLegend(g, layout) {
        const [left, top, width, height] = layout.legend;
        if (!(width > 0 && height > 0)) return;
        g.font = LabelFont;
        g.lineWidth = 1;
        g.strokeStyle = "#000";
        g.fillStyle = "#fff";
        g.fillRect(left, top, width, height);
        g.strokeRect(left + 0.5, top + 0.5, width - 1, height - 1);
        for (const {s, symbol, text} of layout.entries) {
            g.fillStyle = s.colour;
            g.fillRect(symbol[0], symbol[1], symbol[2], symbol[3]);
            g.strokeRect(symbol[0] + 0.5, symbol[1] + 0.5, symbol[2] - 1, symbol[3] - 1);
            g.fillStyle = "#000";
            TextInBox(g, s.title, text, layout.label);
        }
    }

    // ---- Gestures: drag toward the lower right to zoom, any other drag to
    // un-zoom, the right button to pan; pinch and two-finger pan on touch,
    // where one finger scrolls the page. The menu (onMenu(clientX, clientY)):
    // a right click without a drag, a long press, the menu key or Shift+F10.
    BindGestures() {
        const c = this.canvas;
        // The browser's own menu never; a menu the keyboard asks for this way opens at the chart's middle.
        c.addEventListener("contextmenu", (e) => {
            e.preventDefault();
            if (!this.drag && !this.touches.size && e.button !== 2) this.OpenMenuInMiddle();
        });
        c.addEventListener("pointerdown", (e) => {
            if (e.pointerType === "touch") return this.TouchDown(e);
            const p = this.Point(e);
            this.drag = {x0: p.x, y0: p.y, x1: p.x, y1: p.y, zooming: e.button === 0, panning: e.button === 2,
                         clientX: e.clientX, clientY: e.clientY};
            c.setPointerCapture(e.pointerId);
        });
        c.addEventListener("pointermove", (e) => {
            if (e.pointerType === "touch") return this.TouchMove(e);
            if (!this.drag) return;
            const p = this.Point(e);
            if (this.drag.panning) this.PanBy(p.x - this.drag.x1, p.y - this.drag.y1);
            this.drag.x1 = p.x;
            this.drag.y1 = p.y;
            this.Changed();
        });
        const end = (e) => {
            if (e.pointerType === "touch") return this.TouchUp(e);
            const d = this.drag;
            this.EndDrag();
            // A right click that did not drag: a right drag pans.
            if (d && d.panning && e.type === "pointerup" && d.x1 === d.x0 && d.y1 === d.y0 && this.onMenu)
                this.onMenu(d.clientX, d.clientY);
        };
        c.addEventListener("pointerup", end);
        c.addEventListener("pointercancel", end);
        c.addEventListener("keydown", (e) => this.Key(e));
        // Two fingers are the chart's: the page does not scroll under them (one finger's moves it scrolls).
        c.addEventListener("touchmove", (e) => {
            if (e.targetTouches.length > 1 && e.cancelable) e.preventDefault();
        }, {passive: false});
        // The finger that opened the menu leaves it open and focused: no mouse events made up after it.
        c.addEventListener("touchend", (e) => {
            if (this.menuByTouch) e.preventDefault();
            this.menuByTouch = false;
        });
    }
    OpenMenuInMiddle() {
        const r = this.canvas.getBoundingClientRect();
        if (this.onMenu) this.onMenu(r.left + r.width / 2, r.top + r.height / 2);
    }
    // The keys of a focused chart; how far each goes is the chart core's
    // rule (chart/ChartKeys.*, through the module): zoom around the middle of
    // the plot, pan, un-zoom, the menu.
    Key(e) {
        if (e.key === "ContextMenu" || (e.key === "F10" && e.shiftKey)) {
            e.preventDefault();
            return this.OpenMenuInMiddle();
        }
        if (e.ctrlKey || e.altKey || e.metaKey || !this.lastLayout) return;
        this.DrawPending();
        const l = this.lastLayout, m = this.module;
        const zoom = (zoomIn) => {
            const at = m._rk2_key_zoom_rect(l.left, l.top, l.right - l.left, l.bottom - l.top, zoomIn ? 1 : 0) >> 2;
            this.ZoomTo(...m.HEAP32.subarray(at, at + 4));
        };
        const panX = m._rk2_key_pan_pixels(l.right - l.left), panY = m._rk2_key_pan_pixels(l.bottom - l.top);
        const actions = {
            "+": () => zoom(true), "=": () => zoom(true), "-": () => zoom(false),
            // An arrow shows more of what lies that way, as a scroll bar would.
            ArrowLeft: () => this.PanBy(panX, 0), ArrowRight: () => this.PanBy(-panX, 0),
            ArrowUp: () => this.PanBy(0, panY), ArrowDown: () => this.PanBy(0, -panY),
            Home: () => this.UndoZoom(), 0: () => this.UndoZoom(),
        };
        const action = actions[e.key];
        if (!action) return;
        e.preventDefault();
        action();
    }
    // The vertical axes on their logarithmic scale, or back on the linear one
    // with its view as it was.
    SetLogarithmic(on) {
        if (on === this.Logarithmic()) return;
        for (const name of ["left", "right"]) if (this.axes[name]) this.axes[name].SetLog(on);
        this.zoomAnimation = null;
        this.layerKey = "";
        this.Changed();
    }
    Logarithmic() {
        return Boolean(this.axes.left && this.axes.left.log);
    }
    Zoomed() {
        return this.ZoomableAxes().some(([, axis]) => axis.view);
    }
    // A left drag ended: it zooms, un-zooms or does nothing by the chart core's rule.
    EndDrag() {
        const d = this.drag;
        this.drag = null;
        if (d && d.zooming) {
            // The chart core's rule (chart/DragRule.*): 1 zooms, 2 undoes the zoom.
            const outcome = this.module._rk2_drag_outcome(Math.round(d.x0), Math.round(d.y0), Math.round(d.x1), Math.round(d.y1));
            if (outcome === 1) this.ZoomTo(d.x0, d.y0, d.x1, d.y1);
            else if (outcome === 2) this.UndoZoom();
        }
        this.Changed();
    }
    Point(e) {
        const r = this.canvas.getBoundingClientRect();
        return {x: (e.clientX - r.left) / TChart.TextScale, y: (e.clientY - r.top) / TChart.TextScale};
    }
    Viewable(range) {
        return this.module.ccall("rk2_range_viewable", "number", ["number", "number"], [range.min, range.max]) === 1;
    }
    // Every axis zooms and pans, a fixed one too, as on the desktop.
    ZoomableAxes() {
        return Object.entries(this.axes);
    }
    // Whether a series runs on the axis.
    InUse(name) {
        return this.series.some((s) => s.horizontal === name || s.vertical === name);
    }
    // The ranges a pixel rectangle of the plot stands for: from the middle of
    // its first pixel to the middle of its last, as on the desktop.
    RangesOf(x0, y0, x1, y1) {
        const l = this.lastLayout;
        const out = {};
        for (const [name, axis] of this.ZoomableAxes()) {
            const r = l.ranges[name];
            if (name === "left") {
                const scale = (r.max - r.min) / (l.bottom - l.top - 1);
                out[name] = {min: r.max - (y1 - l.top) * scale, max: r.max - (y0 - l.top) * scale};
            } else {
                const scale = (r.max - r.min) / (l.right - l.left - 1);
                out[name] = {min: r.min + (x0 - l.left) * scale, max: r.min + (x1 - l.left) * scale};
            }
            // The floor comes from the axes the data is on; an axis without
            // data (the trajectory's dates) follows as far as it can.
            if (!this.InUse(name)) {
                const at = this.module._rk2_range_viewable_around(out[name].min, out[name].max) >> 3;
                out[name] = {min: this.module.HEAPF64[at], max: this.module.HEAPF64[at + 1]};
            } else if (!this.Viewable(out[name])) return null;
        }
        return out;
    }
    ZoomTo(x0, y0, x1, y1) {
        this.DrawPending();
        const target = this.RangesOf(x0, y0, x1, y1);
        if (!target) return;
        const steps = Math.max(1, this.config.animatedZoomSteps);
        const from = Object.fromEntries(this.ZoomableAxes().map(([n]) => [n, this.lastLayout.ranges[n]]));
        let step = 0;
        // A gesture or a new run during the animation ends it: its next frame must not bring the zoom back.
        const animation = this.zoomAnimation = {};
        const next = () => {
            if (this.zoomAnimation !== animation) return;
            step++;
            const f = step / steps;
            for (const [name, axis] of this.ZoomableAxes())
                axis.view = {min: from[name].min + (target[name].min - from[name].min) * f,
                             max: from[name].max + (target[name].max - from[name].max) * f};
            this.Paint();
            if (step < steps) requestAnimationFrame(next);
            else this.zoomAnimation = null;
        };
        next();
    }
    UndoZoom() {
        this.zoomAnimation = null;
        for (const [, axis] of this.ZoomableAxes()) axis.view = null;
        this.Changed();
    }
    // A gesture acts on the chart as its data stand now, as the window's
    // does: a frame still to come (the run's last, say) is drawn first.
    DrawPending() {
        if (!this.dirty) return;
        TChart.Waiting.delete(this);
        this.Paint();
    }
    PanBy(dx, dy) {
        this.DrawPending();
        const l = this.lastLayout;
        const shifted = {};
        for (const [name] of this.ZoomableAxes()) {
            const r = l.ranges[name];
            const delta = name === "left" ? dy * (r.max - r.min) / (l.bottom - l.top - 1)
                                          : -dx * (r.max - r.min) / (l.right - l.left - 1);
            shifted[name] = {min: r.min + delta, max: r.max + delta};
            if (!this.Viewable(shifted[name])) return;
        }
        this.zoomAnimation = null;
        for (const [name, axis] of this.ZoomableAxes()) axis.view = shifted[name];
        this.Paint();
    }
    // Touch: one finger is the page's, a swipe scrolls it (the browser takes
    // the finger over, with a pointercancel), so that a chart never traps the
    // page; two fingers pan, and pinch to zoom, the view following their
    // middle and spread; a finger held still opens the chart's menu, as a
    // right click does (with «Исходный масштаб» in it).
    TouchDown(e) {
        const p = this.Point(e);
        this.touches.set(e.pointerId, p);
        this.canvas.setPointerCapture(e.pointerId);
        clearTimeout(this.longPress);
        this.longPress = null;
        if (this.touches.size === 1) {
            this.touchFrom = p;
            const at = {clientX: e.clientX, clientY: e.clientY, screenX: e.screenX, screenY: e.screenY};
            this.longPress = setTimeout(() => {
                this.longPress = null;
                this.drag = null;
                this.Changed();
                this.menuByTouch = true;
                // The chart's menu where it has one, else the browser's menu event, as a right click makes it.
                if (this.onMenu) this.onMenu(at.clientX, at.clientY);
                else this.canvas.dispatchEvent(new PointerEvent("contextmenu", {...at, bubbles: true, cancelable: true, button: 2,
                                                                                buttons: 0, pointerType: "touch"}));
            }, TChart.LongPressMilliseconds);
        }
    }
    TouchMove(e) {
        if (!this.touches.has(e.pointerId)) return;
        const before = [...this.touches.values()];
        const p = this.Point(e);
        this.touches.set(e.pointerId, p);
        const after = [...this.touches.values()];
        if (after.length === 1) {
            if (this.longPress && Math.hypot(p.x - this.touchFrom.x, p.y - this.touchFrom.y) * TChart.TextScale > TChart.LongPressSlop) {
                clearTimeout(this.longPress);
                this.longPress = null;
            }
            return;
        }
        if (after.length !== 2 || this.fingers) return;
        // Both fingers' moves of one frame are taken together.
        this.fingers = before;
        requestAnimationFrame(() => {
            const from = this.fingers, to = [...this.touches.values()];
            this.fingers = null;
            if (to.length === 2) this.PinchBy(from, to);
        });
    }
    // Two fingers from one place to another: the view's point under their
    // middle follows it, and the view's scale follows their spread.
    PinchBy(from, to) {
        const mid = (p) => ({x: (p[0].x + p[1].x) / 2, y: (p[0].y + p[1].y) / 2});
        const spread = (p) => Math.max(1, Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y));
        const m0 = mid(from), m1 = mid(to), k = spread(from) / spread(to);
        if (k === 1) return this.PanBy(m1.x - m0.x, m1.y - m0.y);  // a plain drag pans as the right button does
        const l = this.lastLayout;
        const target = {};
        for (const [name] of this.ZoomableAxes()) {
            const r = l.ranges[name];
            if (name === "left") {
                const scale = (r.max - r.min) / (l.bottom - l.top - 1);
                const max = r.max - (m0.y - l.top - 0.5) * scale + (m1.y - l.top - 0.5) * scale * k;
                target[name] = {min: max - (l.bottom - l.top - 1) * scale * k, max};
            } else {
                const scale = (r.max - r.min) / (l.right - l.left - 1);
                const min = r.min + (m0.x - l.left - 0.5) * scale - (m1.x - l.left - 0.5) * scale * k;
                target[name] = {min, max: min + (l.right - l.left - 1) * scale * k};
            }
            if (!this.Viewable(target[name])) return;
        }
        for (const [name, axis] of this.ZoomableAxes()) axis.view = target[name];
        this.Paint();
    }
    TouchUp(e) {
        this.touches.delete(e.pointerId);
        clearTimeout(this.longPress);
        this.longPress = null;
        if (this.drag && !this.touches.size) this.EndDrag();
    }
}

// A pen of small dots: every other device pixel, as a pattern rather than a
// dash (a dash is costly for a line that runs up and down many times).
function SmallDots(g, colour) {
    if (g.SmallDots) return g.SmallDots(colour);  // a context of its own kind (the SVG picture)
    const key = `dots ${colour}`;
    SmallDots.patterns = SmallDots.patterns || new Map();
    if (!SmallDots.patterns.has(key)) {
        const tile = document.createElement("canvas");
        tile.width = tile.height = 2;
        const t = tile.getContext("2d");
        t.fillStyle = colour;
        t.fillRect(0, 0, 1, 1);
        t.fillRect(1, 1, 1, 1);
        SmallDots.patterns.set(key, tile);
    }
    const pattern = g.createPattern(SmallDots.patterns.get(key), "repeat");
    // The tile is in device pixels whatever the context's scale.
    const m = g.getTransform();
    pattern.setTransform(new DOMMatrix([1 / m.a, 0, 0, 1 / m.d, 0, 0]));
    return pattern;
}

// A path for the context: the canvas's own, or one of the context's kind.
function NewPath(g) {
    return g.NewPath ? g.NewPath() : new Path2D();
}

// Rows of a series drawn at most in one frame, and the time a frame gives
// to painting before it leaves the rest to the next one.
TChart.RowsPerFrame = 1024;
TChart.FrameInterval = 0;  // milliseconds from one frame to the next at least (set during a run)
TChart.ViewInterval = 0;  // milliseconds from one view a chart asks for to its next at least (set during a run)
TChart.lastFrame = -Infinity;
TChart.TextScale = 1;
TChart.LongPressMilliseconds = 500;  // a finger held this long opens the chart's menu
TChart.LongPressSlop = 10;  // CSS pixels a held finger may move  // above 1 on a narrow screen (reflow.js)
TChart.FrameMilliseconds = 12;
TChart.Waiting = new Set();  // the charts to paint, in the order they changed
TChart.All = [];
TChart.WarmUpRounds = 12;  // chart by chart, a few milliseconds each
