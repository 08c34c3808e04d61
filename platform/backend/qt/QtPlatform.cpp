#include "QtPlatform.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

// After Qt: Xlib defines macros that Qt uses as names.
#include <X11/Xlib.h>

namespace qtbackend {
namespace {

QtMessageHandler outerHandler = nullptr;

// Only a fatal message, after which Qt ends the process anyway, gets out.
void Discard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && outerHandler != nullptr) outerHandler(type, context, message);
}

// Where Qt looks for platform plugins: the folder the environment names,
// then the platforms folder of every library path.
QStringList PluginFolders() {
    QStringList folders;
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!named.isEmpty()) folders << named;
    for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
    return folders;
}

// Read from the plugins' metadata, as Qt matches them; none is loaded.
bool PluginInstalled(const QString& name) {
    for (const QString& folder : PluginFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta =
                QPluginLoader(dir.filePath(file)).metaData().value(QStringLiteral("MetaData")).toObject();
            for (const auto& key : meta.value(QStringLiteral("Keys")).toArray())
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

// The connection that asked the X server, kept until Qt has made its own: a
// server whose last client leaves resets, and Qt would wait for that.
Display* askedServer = nullptr;

// Xlib and libxcb write a server's refusal (no authorisation, say) to the
// standard error: the stream is set aside while the server is asked.
bool XServerAnswers() {
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool quiet = saved >= 0 && null >= 0 && dup2(null, STDERR_FILENO) >= 0;
    Display* display = XOpenDisplay(nullptr);
    if (quiet) dup2(saved, STDERR_FILENO);
    if (saved >= 0) close(saved);
    if (null >= 0) close(null);
    if (display == nullptr) return false;
    if (askedServer != nullptr) XCloseDisplay(askedServer);
    askedServer = display;
    return true;
}

// The compositor's socket, found as libwayland finds it.
bool WaylandServerAnswers() {
    // A connection the parent process opened for us.
    if (std::getenv("WAYLAND_SOCKET") != nullptr) return true;
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr) name = "wayland-0";
    std::string path = name;
    if (path.empty() || path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') return false;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answered;
}

bool CandidateUsable(const QString& entry) {
    const QString name = entry.section(QLatin1Char(':'), 0, 0);
    if (name.isEmpty() || !PluginInstalled(name)) return false;
    if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0) return XServerAnswers();
    if (name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive)) return WaylandServerAnswers();
    return true;
}

// Qt's "a;b" list: the first platform that starts is taken.
bool PlatformUsable(const QString& platforms) {
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (CandidateUsable(entry)) return true;
    return false;
}

// A QApplication needs arguments that outlive it.
int appArgc = 3;
QByteArray appName;
char platformOption[] = "-platform";
QByteArray platformName;
char* appArgv[] = {nullptr, platformOption, nullptr, nullptr};

// The host's program name, as its own argv[0] gives it: Qt names the
// windows' class after it (WM_CLASS), so that a desktop matches them to
// the host's desktop entry and groups them.
QByteArray ProgramName() {
    const QByteArray name = program_invocation_short_name;
    return name.isEmpty() ? QByteArrayLiteral("kapui") : name;
}

}  // namespace

QApplication* StartApplication() {
    platformName = qgetenv("QT_QPA_PLATFORM");
    if (platformName.isEmpty()) platformName = "xcb";
    outerHandler = qInstallMessageHandler(Discard);
    QApplication* application = nullptr;
    if (PlatformUsable(QString::fromLocal8Bit(platformName))) {
        appName = ProgramName();
        appArgv[0] = appName.data();
        appArgv[2] = platformName.data();
        application = new QApplication(appArgc, appArgv);
    }
    if (askedServer != nullptr) {
        XCloseDisplay(askedServer);
        askedServer = nullptr;
    }
    qInstallMessageHandler(outerHandler);
    return application;
}

}  // namespace qtbackend
