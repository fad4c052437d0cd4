import QtQuick 2.12
import QtQuick.Window 2.12
import QtWebEngine 1.5

// The item of a Qt Quick web banner; its driver is the context property "sclControl", which
// decides every navigation, new window, script dialog and certificate error. The driver goes
// before the view when its panel closes while a page still loads: without it, the view refuses
// what it would have asked about and reports nothing.
WebEngineView {
    id: control

    // The page shown has finished loading (a navigation that was refused or failed elsewhere
    // leaves it as it was: the driver decides).
    property bool webContentLoaded: false
    // The number of the synchronous script call whose result the driver waits for.
    property int scriptCall: 0

    backgroundColor: "transparent"
    settings.autoLoadImages: true
    settings.javascriptEnabled: true
    settings.javascriptCanOpenWindows: true
    settings.errorPageEnabled: false
    settings.webGLEnabled: true
    settings.accelerated2dCanvasEnabled: true
    settings.autoLoadIconsForPage: false
    settings.focusOnNavigationEnabled: false

    function setShowScrollBar(show) {
        if (settings.showScrollBars !== undefined)
            settings.showScrollBars = show
    }

    function performJavaScript(javaScript, async, call) {
        if (async)
            runJavaScript(javaScript, function(result) {})
        else
            runJavaScript(javaScript, function(result) {
                if (sclControl)
                    sclControl.onJavaScriptFinished(call, result)
            })
    }

    onContextMenuRequested: {
        request.accepted = true
        if (sclControl)
            sclControl.onContextMenu(request.x, request.y)
    }
    onWindowCloseRequested: {
        if (sclControl)
            sclControl.closeBanner()
    }
    onNavigationRequested: {
        if (!sclControl || !sclControl.shouldNavigate(request.url, request.navigationType, request.isMainFrame))
            request.action = WebEngineNavigationRequest.IgnoreRequest
    }
    onNewViewRequested: {
        if (sclControl)
            sclControl.onNewWindow(request.requestedUrl)
    }
    onJavaScriptDialogRequested: {
        if (!sclControl) {
            request.accepted = true
            request.dialogReject()
        } else if (request.type === JavaScriptDialogRequest.DialogTypeAlert) {
            request.accepted = sclControl.onJavaScriptDialog(request.message, request.title, false)
            if (request.accepted)
                request.dialogAccept()
        } else if (request.type === JavaScriptDialogRequest.DialogTypeConfirm) {
            request.accepted = true
            if (sclControl.onJavaScriptDialog(request.message, request.title, true))
                request.dialogAccept()
            else
                request.dialogReject()
        }
    }
    onCertificateError: {
        if (sclControl && sclControl.onCertificateError(error.description))
            error.ignoreCertificateError()
        else
            error.rejectCertificate()
    }
    onLoadingChanged: {
        if (!sclControl)
            return
        webContentLoaded = sclControl.onLoadingChanged(loadRequest.status === WebEngineView.LoadStartedStatus,
                                                       loadRequest.status === WebEngineView.LoadSucceededStatus,
                                                       loadRequest.url, webContentLoaded)
    }
}
