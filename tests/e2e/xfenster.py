"""The X server's side of the windows: a connection that hears every window
the children of the root window create and map, and whose process a window
belongs to."""
from Xlib import X, display


class Wurzelwache:
    def __init__(self):
        self.d = display.Display()
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.d.sync()

    def pid_von(self, fenster):
        """The _NET_WM_PID of a window or of one of its children (the WM's frame)."""
        stapel = [fenster]
        while stapel:
            w = stapel.pop()
            try:
                p = w.get_full_property(self.pid_atom, X.AnyPropertyType)
                if p and len(p.value):
                    return int(p.value[0])
                stapel.extend(w.query_tree().children)
            except Exception:
                pass
        return None
