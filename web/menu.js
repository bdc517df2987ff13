// A popup menu in the page, as the window's: a list of items under the
// pointer (or the focused chart's middle), read as a menu, used with the
// mouse, touch or the keys (arrows, Home, End, Enter or Space, Esc). The
// charts' menu takes its items from the table every front end shares
// (RK2_CHART_MENU, from rules/ChartMenu.*).
"use strict";

const PopupMenu = {open: null};

// items: [{text, enabled, separatorBefore, run, checked}], checked only for a
// choice (true or false, shown with its mark); returnTo takes the focus back when the menu closes.
function ShowPopupMenu(items, clientX, clientY, label, returnTo) {
    ClosePopupMenu(false);
    const menu = document.createElement("div");
    menu.className = "popupmenu";
    menu.id = "popupMenu";
    menu.setAttribute("role", "menu");
    menu.setAttribute("aria-label", label);
    const entries = [];
    for (const item of items) {
        if (item.separatorBefore) menu.appendChild(Object.assign(document.createElement("div"), {className: "separator"}))
            .setAttribute("role", "separator");
        const entry = document.createElement("div");
        entry.className = "item";
        entry.setAttribute("role", item.checked === undefined ? "menuitem" : "menuitemcheckbox");
        if (item.checked !== undefined) entry.setAttribute("aria-checked", String(item.checked));
        entry.tabIndex = -1;
        entry.textContent = item.text;
        if (!item.enabled) entry.setAttribute("aria-disabled", "true");
        entry.addEventListener("click", () => item.enabled && Choose(item));
        entry.addEventListener("pointermove", () => item.enabled && entry.focus());
        menu.appendChild(entry);
        entries.push({entry, item});
    }
    document.body.appendChild(menu);
    // Inside the page's viewport, below and right of the point where there is room.
    const x = Math.max(0, Math.min(clientX, window.innerWidth - menu.offsetWidth));
    const y = Math.max(0, Math.min(clientY, window.innerHeight - menu.offsetHeight));
    Object.assign(menu.style, {left: `${x}px`, top: `${y}px`});

    const enabled = entries.filter((e) => e.item.enabled).map((e) => e.entry);
    const move = (by) => {
        if (!enabled.length) return;
        const at = enabled.indexOf(document.activeElement);
        enabled[(at + by + enabled.length) % enabled.length].focus();
    };
    // The menu key opens the chart's menu and gives it the focus; Firefox then sends its own menu's event to it.
    menu.addEventListener("contextmenu", (e) => e.preventDefault());
    menu.addEventListener("keydown", (e) => {
        const at = entries.find((x) => x.entry === document.activeElement);
        const keys = {
            ArrowDown: () => move(1), ArrowUp: () => move(-1),
            Home: () => enabled.length && enabled[0].focus(), End: () => enabled.length && enabled[enabled.length - 1].focus(),
            Enter: () => at && at.item.enabled && Choose(at.item), " ": () => at && at.item.enabled && Choose(at.item),
            Escape: () => ClosePopupMenu(true), Tab: () => ClosePopupMenu(true),
        };
        if (!keys[e.key]) return;
        e.preventDefault();
        e.stopPropagation();  // the menu's Esc is not the page's
        keys[e.key]();
    });
    // A press anywhere else closes it.
    const outside = (e) => { if (!menu.contains(e.target)) ClosePopupMenu(false); };
    document.addEventListener("pointerdown", outside, true);
    PopupMenu.open = {menu, returnTo, outside};
    if (enabled.length) enabled[0].focus();
    else menu.focus();

    function Choose(item) {
        ClosePopupMenu(true);
        item.run();
    }
}

function ClosePopupMenu(focusBack) {
    const open = PopupMenu.open;
    if (!open) return;
    PopupMenu.open = null;
    document.removeEventListener("pointerdown", open.outside, true);
    open.menu.remove();
    if (focusBack && open.returnTo) open.returnTo.focus();
}

// A chart's menu; the picture's item leads to a second menu of its formats,
// since the page saves by the browser's own download, with no file dialog.
function ShowChartMenu(name, clientX, clientY) {
    const chart = Page.charts[name], table = RK2_CHART_MENU;
    // Which items can be chosen now (rules/ChartMenu.*): no data is saved during a run.
    const enabled = (index) => Page.module.ccall("rk2_menu_item_enabled", "number", ["number", "number", "number", "number"],
                                                 [index, Boolean(Page.shownRun), Page.running, chart.Zoomed()]) === 1;
    const actions = {
        copyPicture: () => CopyChartPicture(chart),
        savePicture: () => ShowPopupMenu(table.pictureFormats.map((format) => ({
            text: format.filter, enabled: true, run: () => SaveChartPicture(chart, table.fileStems[name], format.extension),
        })), clientX, clientY, table.savePictureCaption, chart.canvas),
        saveData: () => SaveRunData(),
        saveAttempts: () => SaveRunAttempts(),
        copyLink: () => CopyEntriesLink(Page.module),
        // One choice for the page, taken by the next press of Start.
        preciseExact: () => { Page.preciseExact = !Page.preciseExact; },
        undoZoom: () => chart.UndoZoom(),
        logScale: () => SetErrorChartsLogarithmic(!chart.Logarithmic()),
    };
    // A choice's mark: the page's exact solution, the error charts' scale.
    const checked = {preciseExact: () => Boolean(Page.preciseExact), logScale: () => chart.Logarithmic()};
    const items = table.items.map((item, index) => ({text: item.text, separatorBefore: item.separatorBefore,
                                                     enabled: enabled(index), run: actions[item.action],
                                                     checked: item.checkable ? checked[item.action]() : undefined}))
        .filter((item, index) => table.items[index].action !== "logScale" || table.logScaleCharts.includes(name));
    ShowPopupMenu(items,
                  clientX, clientY, chart.config.title.replace(/\s+/g, " ").trim(), chart.canvas);
}
