/* A small clipboard manager (freedesktop ClipboardManager protocol) for measurements:
   owns CLIPBOARD_MANAGER; on SAVE_TARGETS it fetches TARGETS and then every target of
   CLIPBOARD one at a time, as xfsettingsd and gnome-settings-daemon do, takes CLIPBOARD
   over and serves what it saved. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
/* Runs as a single-threaded X client whose one window owns the selections and receives the fetched
   data. The main loop answers each SelectionRequest: a save request fills the items table through
   fetch, and later requests for CLIPBOARD are served from that table. CLIPBOARD is taken over only
   after the last fetch, because until then the conversions must reach the previous owner. */
static Display *d; static Window w;
static Atom A(const char *n) { return XInternAtom(d, n, False); }
static double now(void) { struct timeval t; gettimeofday(&t, 0); return t.tv_sec + t.tv_usec / 1e6; }
typedef struct { Atom target, type; int format; unsigned char *data; unsigned long n; } Item;
static Item items[64]; static int nitems;
/* Blocks until the owner answers, so conversions run strictly one after another. Returns 0 when
   the owner refuses, leaving the outputs unset; n counts elements of the given format, not bytes. */
static int fetch(Atom sel, Atom target, Atom *type, int *format, unsigned char **data, unsigned long *n) {
    Atom prop = A("MGR_DATA");
    XConvertSelection(d, sel, target, prop, w, CurrentTime);
    XEvent e;
    for (;;) { XNextEvent(d, &e); if (e.type == SelectionNotify) break; }
    if (e.xselection.property == None) return 0;
    unsigned long after;
    /* The length is in 32-bit units, so 1 << 24 allows 64 MiB. True deletes the property once it
       is read to its end, which frees MGR_DATA for the next fetch. */
    XGetWindowProperty(d, w, prop, 0, 1 << 24, True, AnyPropertyType, type, format, n, &after, data);
    return 1;
}
int main(void) {
    d = XOpenDisplay(0); w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom mgr = A("CLIPBOARD_MANAGER"), save = A("SAVE_TARGETS"), clip = A("CLIPBOARD"), targets = A("TARGETS");
    XSetSelectionOwner(d, mgr, w, CurrentTime); XFlush(d);
    fprintf(stderr, "clipmgr: ready\n");
    for (;;) {
        XEvent e; XNextEvent(d, &e);
        if (e.type != SelectionRequest) continue;
        XSelectionRequestEvent *r = &e.xselectionrequest;
        /* The property starts as None, which tells the requestor it was refused; only a branch
           that serves the request sets it. */
        XSelectionEvent reply = {SelectionNotify, 0, True, d, r->requestor, r->selection, r->target, None, r->time};
        if (r->selection == mgr && r->target == save) {
            double t0 = now(); int requests = 1;
            Atom type; int format; unsigned char *data; unsigned long n;
            if (fetch(clip, targets, &type, &format, &data, &n)) {
                /* Xlib returns format 32 data as an array of long, the size of Atom, so the cast
                   also holds on 64-bit systems. */
                Atom *list = (Atom *)data; nitems = 0;
                for (unsigned long i = 0; i < n && nitems < 64; ++i) {
                    char *name = XGetAtomName(d, list[i]);
                    int skip = !strcmp(name, "TARGETS") || !strcmp(name, "MULTIPLE") || !strcmp(name, "TIMESTAMP") || !strcmp(name, "SAVE_TARGETS");
                    XFree(name);
                    if (skip) continue;
                    Item *it = &items[nitems]; ++requests;
                    /* A refused target counts as a request but leaves its slot to the next one. */
                    if (fetch(clip, list[i], &it->type, &it->format, &it->data, &it->n)) { it->target = list[i]; ++nitems; }
                }
            }
            XSetSelectionOwner(d, clip, w, CurrentTime);
            fprintf(stderr, "clipmgr: saved %d targets with %d requests in %.0f ms\n", nitems, requests, (now() - t0) * 1000);
            reply.property = r->property;
        } else if (r->selection == clip) {
            if (r->target == targets) {
                /* Room for TARGETS itself and the 64 items. */
                Atom list[65]; int k = 0; list[k++] = targets;
                for (int i = 0; i < nitems; ++i) list[k++] = items[i].target;
                XChangeProperty(d, r->requestor, r->property, XA_ATOM, 32, PropModeReplace, (unsigned char *)list, k);
                reply.property = r->property;
            } else for (int i = 0; i < nitems; ++i) if (items[i].target == r->target) {
                XChangeProperty(d, r->requestor, r->property, items[i].type, items[i].format, PropModeReplace, items[i].data, (int)items[i].n);
                reply.property = r->property;
            }
        }
        XSendEvent(d, r->requestor, False, 0, (XEvent *)&reply); XFlush(d);
    }
}
