#!/usr/bin/env python3
"""Destroys the top-level windows of a process on the X display in DISPLAY, as
another program could (XDestroyWindow), through libX11 alone. Waits for the
process to show one first. Exit code 0 when it destroyed one, 1 otherwise.
With --window-manager it only waits for a window manager to take the display
(a window mapped before that can stay unmapped for good).
Usage: destroy_window.py PID [SECONDS]
       destroy_window.py --window-manager [SECONDS]"""

import ctypes
import ctypes.util
import sys
import time

wait_for_manager = sys.argv[1] == "--window-manager"
pid = 0 if wait_for_manager else int(sys.argv[1])
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
                                   ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, Window]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    print("FAIL: cannot open the display")
    sys.exit(1)
net_wm_pid = x11.XInternAtom(display, b"_NET_WM_PID", 0)
CARDINAL = 6


def window_pid(window):
    kind, fmt, count, after = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    if x11.XGetWindowProperty(display, window, net_wm_pid, 0, 1, 0, CARDINAL, ctypes.byref(kind), ctypes.byref(fmt),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return None
    value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
    x11.XFree(data)
    return value


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def mapped(window):
    attributes = XWindowAttributes()
    return x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)) != 0 and attributes.map_state == 2


def windows_of(pid):
    found = []
    pending = [x11.XDefaultRootWindow(display)]
    while pending:
        window = pending.pop()
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                              ctypes.byref(count)):
            continue
        for n in range(count.value):
            child = children[n]
            if window_pid(child) == pid and mapped(child):
                found.append(child)
            else:
                pending.append(child)
        if children:
            x11.XFree(children)
    return found


def window_manager_ready():
    # A manager that follows the desktop's conventions says so on the root window.
    check = x11.XInternAtom(display, b"_NET_SUPPORTING_WM_CHECK", 0)
    kind, fmt, count, after = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    WINDOW = 33
    if x11.XGetWindowProperty(display, x11.XDefaultRootWindow(display), check, 0, 1, 0, WINDOW, ctypes.byref(kind),
                              ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
        return False
    if data:
        x11.XFree(data)
    return count.value > 0


deadline = time.monotonic() + seconds
if wait_for_manager:
    while time.monotonic() < deadline:
        if window_manager_ready():
            sys.exit(0)
        time.sleep(0.1)
    print(f"FAIL: no window manager took the display within {seconds} s")
    sys.exit(1)
while time.monotonic() < deadline:
    windows = windows_of(pid)
    if windows:
        for window in windows:
            x11.XDestroyWindow(display, window)
        x11.XSync(display, 0)
        print(f"destroyed {len(windows)} window(s) of process {pid}")
        sys.exit(0)
    time.sleep(0.2)
print(f"FAIL: process {pid} showed no window within {seconds} s")
sys.exit(1)
