#!/usr/bin/python3
"""What a screen reader finds in rk2demo, asked over AT-SPI as Orca asks it.

Runs inside atspi_session.sh (a virtual display, a private session bus and
the AT-SPI bus). Starts the program with accessibility on and checks the
roles, names, values and descriptions of its parts, the focus events of Tab
through the window, the announcement at a run's end, the modal boxes and F1.
Every failed check is printed; the exit code is the number of failures (at
most 1 as a status)."""

import argparse
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

TITLE = "Метод Рунге-Кутта 2-го порядка с контролем погрешности на шаге"
KEY_TAB, KEY_RETURN, KEY_SPACE, KEY_F1 = 0xFF09, 0xFF0D, 0x20, 0xFFBE
KEY_UP, KEY_DOWN = 0xFF52, 0xFF54

failures = []
events = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)
    return condition


def pump(seconds):
    """Lets AT-SPI deliver its events for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


# A wait ends as soon as what it waits for is there; its bound is only a
# guard against a hang, the given seconds times this, so that a loaded
# machine (ctest -j15, every core busy) fails nothing that an idle one passes.
SLACK = 4


def wait_for(predicate, seconds=10.0):
    end = time.monotonic() + seconds * SLACK
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        pump(0.1)
    return predicate()


def on_event(event):
    try:
        role = event.source.getRole()
        name = event.source.name
    except Exception:  # the source went away
        return
    events.append((event.type, event.detail1, role, name))


def press(keysym, settle=0.6):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    pump(settle)


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find_all(root, role=None, name=None):
    return [a for a in walk(root)
            if (role is None or a.getRole() == role) and (name is None or a.name == name)]


def find(root, role=None, name=None):
    found = find_all(root, role, name)
    return found[0] if found else None


def states(accessible):
    return accessible.getState()


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "rk2demo":
            return app
    return None


def tree_text(root, depth=0):
    """The tree as the evidence shows it: role, name, description, value."""
    lines = []
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is None:
            continue
        line = "  " * depth + f"[{child.getRoleName()}] {child.name!r}"
        if child.description:
            line += f" description={child.description!r}"
        try:
            value = child.queryValue()
            line += f" value={value.currentValue:g} ({value.minimumValue:g}..{value.maximumValue:g})"
        except NotImplementedError:
            pass
        marks = [s for s in ("modal", "editable", "focusable") if states(child).contains(getattr(pyatspi, "STATE_" + s.upper()))]
        if marks:
            line += " " + ",".join(marks)
        lines.append(line)
        lines.extend(tree_text(child, depth + 1))
    return lines


def wait_for_bus():
    """Qt joins the AT-SPI bus only if it is there when the program starts."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def registered():
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                              GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    return wait_for(registered, 10)


def summary_of_default_run(trace):
    """attempts=… accepted=… rejected=… end=… of rk2trace on the default entries."""
    out = subprocess.run([trace, "--summary"], capture_output=True, text=True, check=True).stdout
    fields = dict(item.split("=") for item in out.split() if "=" in item)
    return int(fields["accepted"]), int(fields["rejected"]), fields["end"]


def check_roles_and_names(app, frame):
    check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == TITLE,
          "the main window is a frame named by its caption")
    frames = [a for a in walk(frame) if a.getRole() == pyatspi.ROLE_FRAME]
    check(frames == [frame], "no part inside the main window is a frame (found %d)" % (len(frames) - 1))
    check(len(find_all(frame, pyatspi.ROLE_PANEL)) >= 4, "the panels are panels")
    check(not find_all(frame, pyatspi.ROLE_FILLER), "no unnamed fillers")
    charts = {c.name: c.description for c in find_all(frame, pyatspi.ROLE_CHART)}
    for title in ("Траектория, построенная методом Рунге-Кутта и точное решение ( X, Y )",
                  "Норма локальной погрешности и её оценка (от t)",
                  "Норма глобальной погрешности на шаге (от t)"):
        check(title in charts, "a chart named %r" % title)
    check(len(find_all(frame, name="Граница между графиками")) == 2, "both splitters are named")


def check_spin_edit(frame):
    spin = find(frame, pyatspi.ROLE_SPIN_BUTTON)
    if check(spin is not None, "the spin edit is a spin button"):
        value = spin.queryValue()
        check((value.currentValue, value.minimumValue, value.maximumValue) == (100, 1, 1000000000),
              "the spin edit's value is 100 in 1..1000000000 (%g in %g..%g)"
              % (value.currentValue, value.minimumValue, value.maximumValue))
        check(states(spin).contains(pyatspi.STATE_EDITABLE), "the spin edit is editable")
        check(spin.name == "Число шагов метода:", "the spin edit is named by its label")
        check(spin.queryText().getText(0, -1) == "100", "the spin edit's text is 100")


def check_entry_descriptions(frame):
    groups = {"Xmin =": "Границы области:", "Xmax =": "Границы области:", "Ymin =": "Границы области:",
              "Ymax =": "Границы области:", "X0 =": "Начальные условия:", "Y0 =": "Начальные условия:",
              "[0, T], где T =": "Отрезок времени:"}
    for name, caption in groups.items():
        entry = find(frame, pyatspi.ROLE_TEXT, name)
        check(entry is not None and entry.description == caption,
              "entry %r is described by its group %r (%r)" % (name, caption, entry and entry.description))


def check_entry_text(frame):
    # Orca reads an entry's text run by run: one run must cover the whole text.
    entry = find(frame, pyatspi.ROLE_TEXT, "Параметр a:")
    text = entry.queryText()
    count = text.characterCount
    _, start, end = text.getAttributeRun(0, False)
    check((start, end) == (0, count), "the text of 'Параметр a:' is one run of %d characters (%d-%d)"
          % (count, start, end))
    word = text.getTextAtOffset(count, pyatspi.TEXT_BOUNDARY_WORD_START)
    check(word[0] == text.getText(0, -1), "the word at the end of the text is the whole text (%r)" % (word,))


TAB_ORDER = ["Старт!", "Xmin =", "Xmax =", "Ymin =", "Ymax =", "X0 =", "Y0 =", "Контроль лок. погреш-ти:",
             "Метод № 1", "[0, T], где T =", "Точность выхода на границу:", "Число шагов метода:",
             "Начальный шаг:",
             # after the entries' last stop, the charts
             "Траектория, построенная методом Рунге-Кутта и точное решение ( X, Y )",
             "Норма локальной погрешности и её оценка (от t)", "Норма глобальной погрешности на шаге (от t)",
             "Параметр a:"]


def focused_names():
    return [name for kind, detail, _, name in events if kind == "object:state-changed:focused" and detail == 1]


def focus_first_entry(frame):
    """Puts the focus on 'Параметр a:' and waits until it has it (and the window the keyboard)."""
    entry = find(frame, pyatspi.ROLE_TEXT, "Параметр a:")
    entry.queryComponent().grabFocus()
    wait_for(lambda: states(entry).contains(pyatspi.STATE_FOCUSED) and states(frame).contains(pyatspi.STATE_ACTIVE),
             15)
    pump(0.5)


def check_tab_order(frame):
    focus_first_entry(frame)
    events.clear()

    # On a busy machine the focus event of the grab itself may come in after
    # the clear; it is not one of the Tabs'.
    def tabbed():
        names = focused_names()
        return names[1:] if names[:2] == [TAB_ORDER[-1], TAB_ORDER[0]] else names
    # One Tab at a time, each after the last one's focus event: keys sent in a burst
    # pile up behind the screen reader's bus while the machine is busy, and Qt lets them
    # through when the bus times out, out of step with the focus events.
    for count in range(1, len(TAB_ORDER) + 1):
        press(KEY_TAB)
        wait_for(lambda: len(tabbed()) >= count, 15)
    check(tabbed() == TAB_ORDER, "Tab moves the focus through %s (%s)" % (TAB_ORDER, focused_names()))


def check_spin_arrows(frame):
    spin = find(frame, pyatspi.ROLE_SPIN_BUTTON)
    spin.queryComponent().grabFocus()
    pump(0.5)
    events.clear()
    press(KEY_UP)
    values = wait_for(lambda: [e for e in events if e[0].startswith("object:property-change:accessible-value")])
    check(values and wait_for(lambda: spin.queryValue().currentValue == 101),
          "Up on the spin edit makes it 101 and says so")
    press(KEY_DOWN)
    wait_for(lambda: spin.queryValue().currentValue == 100)


def announcements():
    return [name for kind, detail, role, name in events
            if kind == "object:state-changed:showing" and detail == 1 and role == pyatspi.ROLE_NOTIFICATION]


def end_announcements():
    """What was announced after a run's start was."""
    said = announcements()
    return said[1:] if said[:1] == ["Расчёт начат."] else said


def check_run_end(frame, trace):
    accepted, rejected, end = summary_of_default_run(trace)
    start = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Старт!")
    events.clear()
    start.queryAction().doAction(0)
    said = wait_for(end_announcements, 30)
    check(announcements()[:1] == ["Расчёт начат."], "a run's start is announced (%s)" % announcements()[:1])
    check(len(said) == 1, "a run's end is announced once (%d)" % len(said))
    if said:
        check(said[0].startswith("Расчёт окончен: "), "the announcement says the run ended: %r" % said[0])
        check("Шагов принято: %d, отвергнуто: %d." % (accepted, rejected) in said[0],
              "the announcement counts %d accepted and %d rejected steps" % (accepted, rejected))
        check(("границы" in said[0]) == (end == "stop"), "the announcement says how the run ended (%s)" % end)
        check("Глобальная погрешность в конце: " in said[0], "the announcement gives the final global error")
    path = find(frame, pyatspi.ROLE_CHART, "Траектория, построенная методом Рунге-Кутта и точное решение ( X, Y )")
    check(path.description.startswith("траектория: шагов %d, X от " % accepted),
          "the trajectory chart describes the run: %r" % path.description)
    local = find(frame, pyatspi.ROLE_CHART, "Норма локальной погрешности и её оценка (от t)")
    check(local.description.startswith("наибольшая локальная погрешность "),
          "the local error chart describes the run: %r" % local.description)
    glob = find(frame, pyatspi.ROLE_CHART, "Норма глобальной погрешности на шаге (от t)")
    check(glob.description.startswith("глобальная погрешность в конце "),
          "the global error chart describes the run: %r" % glob.description)


def modal_window(app, role):
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and window.getRole() == role and states(window).contains(pyatspi.STATE_SHOWING):
            return window
    return None


def check_syntax_error_box(app, frame):
    entry = find(frame, pyatspi.ROLE_TEXT, "Параметр a:")
    entry.queryEditableText().setTextContents("1,0x")
    find(frame, pyatspi.ROLE_PUSH_BUTTON, "Старт!").queryAction().doAction(0)
    box = wait_for(lambda: modal_window(app, pyatspi.ROLE_ALERT), 10)
    if check(box is not None, "a syntax error shows an alert"):
        check(states(box).contains(pyatspi.STATE_MODAL), "the alert is modal")
        check(find(box, pyatspi.ROLE_LABEL, "Синтаксические ошибки во введённых данных!!!") is not None,
              "the alert holds its message")
        box.queryComponent().grabFocus()
        press(KEY_RETURN, 1.0)
        check(wait_for(lambda: modal_window(app, pyatspi.ROLE_ALERT) is None, 5), "Enter closes the alert")
    entry.queryEditableText().setTextContents("1,0")


def check_about(app, frame):
    focus_first_entry(frame)
    press(KEY_F1, 1.0)
    about = wait_for(lambda: modal_window(app, pyatspi.ROLE_DIALOG), 10)
    if check(about is not None, "F1 opens the About window"):
        check(about.name == "О программе...", "the About window is named by its caption")
        check(states(about).contains(pyatspi.STATE_MODAL), "the About window is modal")
        for pair in ("Разработчик программы: Команда rk2demo.", "Среда разработки: ", "Дата реализации: ",
                     "Web - сайт: пока нет."):
            check(pair in about.description, "the About window's description holds %r" % pair)
        press(KEY_RETURN, 1.0)
        check(wait_for(lambda: modal_window(app, pyatspi.ROLE_DIALOG) is None, 5), "Enter closes the About window")


# Orca, its debug log written line by line (Orca leaves it block-buffered),
# and with no speech server: the machine may have no audio, and Orca waits for
# the server without end. Its speech module still logs every phrase.
ORCA_LOGGING_ONLY = """
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1, **kwargs)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.path.insert(0, "/usr/lib/python3/dist-packages")
import orca.speech
orca.speech.init = lambda: None
sys.argv = ["orca", "--debug-file=" + log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

KEY_ESCAPE, KEY_MENU = 0xFF1B, 0xFF67


def spoken(log_path):
    """The phrases Orca logged it would speak, each with the time it logged it."""
    if not os.path.exists(log_path):
        return []
    with open(log_path, errors="replace") as log:
        return [(line[:15], line.split("SPEECH OUTPUT: ", 1)[1].split("{'established'", 1)[0].strip().strip("'"))
                for line in log if " - SPEECH OUTPUT: " in line]


def log_tail(log_path, lines=15):
    if not os.path.exists(log_path):
        return "(no debug log)"
    with open(log_path, errors="replace") as log:
        return "".join(log.readlines()[-lines:])


def orcas_of_this_user():
    """Orca's processes of this user, as Orca itself looks for them."""
    out = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
    return out.split()


def now():
    return time.strftime("%H:%M:%S.000000")[:15]


class Listener:
    """Orca running beside the program, its phrases read from its debug log."""

    def __init__(self, orca_log):
        self.log = orca_log

    def since(self, at):
        return [phrase for when, phrase in spoken(self.log) if when >= at]

    def hears(self, at, wanted, seconds=15):
        """Waits until Orca has said, since at, a phrase holding each text of wanted."""
        def heard():
            phrases = self.since(at)
            return all(any(text in phrase for phrase in phrases) for text in wanted)
        return wait_for(heard, seconds)


def start_orca(orca_log):
    """Starts Orca; returns (process, None) or (None, why it did not start)."""
    home = os.path.join(os.path.dirname(orca_log), "orca-home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"))
    orca = subprocess.Popen(["/usr/bin/python3", "-c", ORCA_LOGGING_ONLY, orca_log], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    started = wait_for(lambda: orca.poll() is not None
                       or any(phrase == "Screen reader on." for _, phrase in spoken(orca_log)), 90)
    if orca.poll() is not None:
        return None, "Orca ended with exit code %d: %s\n%s" % (orca.returncode, orca.stdout.read().strip(),
                                                                log_tail(orca_log))
    if not any(phrase == "Screen reader on." for _, phrase in spoken(orca_log)):
        stop_orca(orca)
        return None, "Orca did not say \"Screen reader on.\" within %d s; its log ends:\n%s" % (90 * SLACK, log_tail(orca_log))
    return orca, None


def stop_orca(orca):
    orca.terminate()
    try:
        orca.wait(20)
    except subprocess.TimeoutExpired:
        orca.kill()
        orca.wait(5)


def check_tab_phrases(frame, orca):
    """Tab onto Start, onto an entry and onto 0,0001: each says its name and text."""
    focus_first_entry(frame)
    pump(2)
    # The keys are pressed at known times; what Orca said after each is read
    # from the phrases logged from then on.
    steps = []
    for expected, what, tabs in (
            # Each phrase with the forms it takes: the text is read with its
            # selection, or alone when Orca has heard of the selection first.
            ([("Старт! push button.",)], "Tab onto Start", 1),
            ([("Xmin =  text.",), ("-5 selected.", "-5."), ("Границы области:",)], "Tab onto Xmin", 1),
            ([("Контроль лок. погреш-ти: text.",), ("0,0001 selected.", "0,0001.")], "Tab onto the tolerance",
             6)):
        for _ in range(tabs - 1):
            press(KEY_TAB, 1.5)
        steps.append((now(), expected, what))
        press(KEY_TAB, 0.5)
        wait_for(lambda: all(any(form in orca.since(steps[-1][0]) for form in forms) for forms in expected), 15)
    # Orca may fall behind the keys: its phrases are taken in order, each
    # step's from where the step before was heard.
    heard = orca.since(steps[0][0])
    position = 0
    for _, expected, what in steps:
        found = [next((i for i in range(position, len(heard)) if heard[i] in forms), None) for forms in expected]
        check(None not in found, "Orca says %s on %s (%s)"
              % ([forms[0] for forms in expected], what, heard[position:position + 12]))
        position = max([i + 1 for i in found if i is not None] + [position])


def press_start(frame):
    """Start pressed from the keyboard, as a blind user presses it: Space on the focused button."""
    start = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Старт!")
    start.queryComponent().grabFocus()
    wait_for(lambda: states(start).contains(pyatspi.STATE_FOCUSED), 10)
    pump(0.5)
    press(KEY_SPACE, 0.2)


def set_entry(frame, name, text):
    entry = find(frame, pyatspi.ROLE_TEXT, name)
    if entry is not None:
        entry.queryEditableText().setTextContents(text)
        return entry
    spin = find(frame, pyatspi.ROLE_SPIN_BUTTON, name)
    spin.queryValue().currentValue = float(text)
    return spin


def check_esc_ends_a_run(frame, orca):
    """A long run, started and then stopped with the keyboard while Orca listens. During it the
    entries and Start are unavailable to the reader (not sensitive), and available again after it."""
    # A region and a time far larger than the defaults': tens of millions of steps.
    long_run = [("Xmin =", "-1E9", "-5"), ("Xmax =", "1E9", "5"), ("Ymin =", "-1E6", "-6"),
                ("Ymax =", "1E6", "6"), ("[0, T], где T =", "1000", "8"), ("Y0 =", "-5E5", "-5,5"),
                ("Контроль лок. погреш-ти:", "1E-15", "0,0001"), ("Число шагов метода:", "1000000000", "100")]
    for name, text, _ in long_run:
        set_entry(frame, name, text)
    events.clear()
    # Esc once the run has begun (its parts unavailable): the run, far longer
    # than the check, takes the Esc between two of its steps.
    press_start(frame)
    held = [find(frame, pyatspi.ROLE_TEXT, "Параметр a:"), find(frame, pyatspi.ROLE_SPIN_BUTTON, "Число шагов метода:"),
            find(frame, pyatspi.ROLE_PUSH_BUTTON, "Старт!")]
    check(wait_for(lambda: all(part is not None and not states(part).contains(pyatspi.STATE_SENSITIVE)
                               for part in held), 20),
          "during a run the entries and Start are unavailable to a screen reader")
    at = now()
    press(KEY_ESCAPE, 0.2)
    said = wait_for(end_announcements, 15)
    check(said and said[0].startswith("Расчёт остановлен клавишей Esc."),
          "Esc during a run ends it while Orca listens (%s)" % said)
    check(orca.hears(at, ["Расчёт остановлен клавишей Esc."], 10),
          "Orca says the run was stopped (%s)" % orca.since(at)[-6:])
    check(wait_for(lambda: all(part is not None and states(part).contains(pyatspi.STATE_SENSITIVE)
                               for part in held), 20),
          "after the run the entries and Start are available again")
    for name, _, text in long_run:
        set_entry(frame, name, text)


CHART_TITLES = ["Траектория, построенная методом Рунге-Кутта и точное решение ( X, Y )",
                "Норма локальной погрешности и её оценка (от t)",
                "Норма глобальной погрешности на шаге (от t)"]


def check_charts_by_tab(frame, orca):
    """After the last entry Tab goes through the three charts, and Orca reads each one's title and summary."""
    last = find(frame, pyatspi.ROLE_TEXT, "Начальный шаг:")
    last.queryComponent().grabFocus()
    wait_for(lambda: states(last).contains(pyatspi.STATE_FOCUSED), 10)
    pump(1)
    for title in CHART_TITLES:
        chart = find(frame, pyatspi.ROLE_CHART, title)
        events.clear()
        at = now()
        press(KEY_TAB, 0.5)
        check(wait_for(lambda: chart is not None and states(chart).contains(pyatspi.STATE_FOCUSED), 10),
              "Tab reaches the chart %r (%s)" % (title, focused_names()))
        description = chart.description if chart is not None else ""
        check(bool(description), "the chart %r has a description after a run" % title)
        # Orca reads a long description in pieces; each piece is in it.
        check(orca.hears(at, [title, description[:40]], 15),
              "Orca says the title and the description of %r (%s)" % (title, orca.since(at)[-6:]))
    events.clear()
    press(KEY_TAB, 0.5)
    check(wait_for(lambda: focused_names()[-1:] == ["Параметр a:"], 10),
          "Tab after the last chart goes back to the first entry (%s)" % focused_names())


def check_chart_menu_by_key(frame, orca):
    """The menu key on the focused chart opens its menu: Orca reads its first item, current."""
    chart = find(frame, pyatspi.ROLE_CHART, CHART_TITLES[1])
    chart.queryComponent().grabFocus()
    wait_for(lambda: states(chart).contains(pyatspi.STATE_FOCUSED), 10)
    pump(1)
    at = now()
    press(KEY_MENU, 1.0)
    check(orca.hears(at, ["Копировать рисунок"], 10),
          "the menu key on a focused chart opens its menu and Orca reads its first item (%s)" % orca.since(at)[-6:])
    at = now()
    press(KEY_DOWN, 0.8)
    check(orca.hears(at, ["Сохранить рисунок"], 10), "Down goes to «Сохранить рисунок…» (%s)" % orca.since(at)[-6:])
    press(KEY_ESCAPE, 0.8)


def check_method_by_arrows(frame, orca):
    first = find(frame, pyatspi.ROLE_RADIO_BUTTON, "Метод № 1")
    second = find(frame, pyatspi.ROLE_RADIO_BUTTON, "Метод № 2")
    first.queryComponent().grabFocus()
    wait_for(lambda: states(first).contains(pyatspi.STATE_FOCUSED), 10)
    pump(1)
    at = now()
    press(KEY_DOWN, 1.0)
    check(wait_for(lambda: states(second).contains(pyatspi.STATE_CHECKED), 5), "Down chooses «Метод № 2»")
    check(orca.hears(at, ["Метод № 2"], 10), "Orca says «Метод № 2» (%s)" % orca.since(at)[-6:])
    at = now()
    press(KEY_UP, 1.0)
    check(wait_for(lambda: states(first).contains(pyatspi.STATE_CHECKED), 5), "Up chooses «Метод № 1» again")
    check(orca.hears(at, ["Метод № 1"], 10), "Orca says «Метод № 1» (%s)" % orca.since(at)[-6:])


def check_focus_after_box(app, frame, orca, wrong, message, expected):
    """A message box over wrong entries; once it is closed the first failing entry has the focus, its text selected."""
    kept = {name: find(frame, pyatspi.ROLE_TEXT, name).queryText().getText(0, -1) for name in wrong}
    for name, text in wrong.items():
        set_entry(frame, name, text)
    press_start(frame)
    box = wait_for(lambda: modal_window(app, pyatspi.ROLE_ALERT), 10)
    if check(box is not None and find(box, pyatspi.ROLE_LABEL, message) is not None, "%r is shown" % message):
        pump(0.5)
        at = now()
        press(KEY_RETURN, 1.0)
        entry = find(frame, pyatspi.ROLE_TEXT, expected)
        check(wait_for(lambda: states(entry).contains(pyatspi.STATE_FOCUSED), 10),
              "after %r the focus is on %r (%s)" % (message, expected, focused_names()[-3:]))
        text = entry.queryText()
        selection = text.getSelection(0) if text.getNSelections() else None
        check(selection == (0, text.characterCount), "its text is selected (%s of %d)" % (selection, text.characterCount))
        check(orca.hears(at, [expected], 10), "Orca says %r (%s)" % (expected, orca.since(at)[-6:]))
    for name, text in kept.items():
        set_entry(frame, name, text)


def check_about_once(frame, orca):
    """The About window is read once: its name and its description, not its labels before."""
    focus_first_entry(frame)
    pump(1)
    at = now()
    press(KEY_F1, 1.0)
    orca.hears(at, ["Разработчик программы"], 15)
    pump(2)
    phrases = orca.since(at)
    for text in ("Tarvik Method Demonstration", "11 мая 2005 г."):
        check(sum(phrase.count(text) for phrase in phrases) == 1,
              "Orca reads %r in the About window once (%s)" % (text, phrases))
    press(KEY_RETURN, 1.0)


def check_orca(app, frame, orca_log):
    """Orca itself listening: what it says, and that the keyboard does all with it."""
    others = orcas_of_this_user()
    if others:
        # Orca runs once per user: it will not start beside the user's own
        # screen reader, nor may this test replace that one.
        print("skip  Orca's phrases: Orca already runs for this user (process %s)" % ", ".join(others))
        return
    orca, why = start_orca(orca_log)
    if not check(orca is not None, "Orca started and logged its phrases: %s" % (why or "yes")):
        return
    listener = Listener(orca_log)
    try:
        for group in (lambda: check_tab_phrases(frame, listener),
                      lambda: check_method_by_arrows(frame, listener),
                      lambda: check_focus_after_box(app, frame, listener, {"Y0 =": "1,0x", "[0, T], где T =": "x"},
                                                    "Синтаксические ошибки во введённых данных!!!", "Y0 ="),
                      lambda: check_focus_after_box(app, frame, listener,
                                                    {"[0, T], где T =": "0", "Контроль лок. погреш-ти:": "0"},
                                                    "Введённые данные не имеют смысла!!!",
                                                    "Контроль лок. погреш-ти:"),
                      lambda: check_about_once(frame, listener),
                      lambda: check_esc_ends_a_run(frame, listener),
                      lambda: check_charts_by_tab(frame, listener),
                      lambda: check_chart_menu_by_key(frame, listener)):
            try:
                group()
            except Exception as error:  # that check fails, the others go on
                check(False, "%s: %r" % (group.__code__.co_names[0], error))
    finally:
        stop_orca(orca)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--trace", required=True)
    parser.add_argument("--evidence", default="")
    parser.add_argument("--orca-log", default="")
    args = parser.parse_args()

    if not wait_for_bus():
        print("FAIL  the AT-SPI bus did not start")
        return 1
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LC_NUMERIC="ru_RU.UTF-8", LANG="C.UTF-8")
    program = subprocess.Popen([args.program], env=env)
    try:
        pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed:focused",
                                               "object:state-changed:showing",
                                               "object:property-change:accessible-value")
        app = wait_for(the_app, 20)
        if not check(app is not None, "rk2demo is on the AT-SPI desktop"):
            return 1
        frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, TITLE) or find(app, name=TITLE), 10)
        wait_for(lambda: states(frame).contains(pyatspi.STATE_ACTIVE), 5)
        if args.evidence:
            os.makedirs(args.evidence, exist_ok=True)
            with open(os.path.join(args.evidence, "atspi-tree.txt"), "w") as out:
                out.write("\n".join(tree_text(app)) + "\n")
        for group in (lambda: check_roles_and_names(app, frame),
                      lambda: check_spin_edit(frame),
                      lambda: check_entry_descriptions(frame),
                      lambda: check_entry_text(frame),
                      lambda: check_tab_order(frame),
                      lambda: check_spin_arrows(frame),
                      lambda: check_run_end(frame, args.trace),
                      lambda: check_syntax_error_box(app, frame),
                      lambda: check_about(app, frame),
                      lambda: check_orca(app, frame, args.orca_log)):
            try:
                group()
            except Exception as error:  # a missing interface or part: that check fails, the others go on
                check(False, "%s: %r" % (group.__code__.co_names[0], error))
    finally:
        program.terminate()
        try:
            program.wait(60)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    print("%d check(s) failed" % len(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
