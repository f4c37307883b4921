#!/usr/bin/python3
"""Lets LibreOffice update every index (table of contents) of a document itself and write
the document's text, so that its entries can be set beside the engine's.

usage: update_contents.py SOFFICE INPUT OUTPUT_TXT PROFILE_DIR

Exit status 2 when the document holds no index at all.

LibreOffice runs headless with a private profile, listening on a pipe of its own; it is
stopped at the end whatever happened. Exit status 77 when the UNO bridge is not installed.
"""
import os
import subprocess
import sys
import time
import uuid

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    sys.exit(77)

# Starting LibreOffice and loading the document: generous, as the machine may be busy.
CONNECT_SECONDS = 60


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main():
    soffice, source, target, profile = sys.argv[1:5]
    pipe = "dolmet-contents-" + uuid.uuid4().hex
    office = subprocess.Popen(
        [soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)),
         "--headless", "--invisible", "--norestore", "--nologo",
         "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        context = None
        deadline = time.monotonic() + CONNECT_SECONDS
        while context is None:
            try:
                context = resolver.resolve("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext")
            except NoConnectException:
                if time.monotonic() > deadline or office.poll() is not None:
                    print("LibreOffice did not answer on its pipe", file=sys.stderr)
                    return 1
                time.sleep(0.2)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0,
                                                (prop("Hidden", True),))
        indexes = document.getDocumentIndexes()
        count = indexes.getCount()
        for i in range(count):
            indexes.getByIndex(i).update()
        document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(target)),
                            (prop("FilterName", "Text (encoded)"), prop("FilterOptions", "UTF8")))
        document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        return 0 if count > 0 else 2
    finally:
        try:
            office.wait(timeout=20)
        except subprocess.TimeoutExpired:
            office.kill()
            office.wait()


if __name__ == "__main__":
    sys.exit(main())
