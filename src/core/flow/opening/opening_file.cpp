/*
 * Turns a name from the file dialog or the command line into the session's test file. takeFileName
 * either returns the command-line name or runs the open dialog, which starts in the folder stored
 * under OpenFolder in the user settings. acceptTestFile then checks that the file exists and is a
 * test, clears the previous file's state, and records the test's folder, its statistics name and
 * its path. OpenFolder is set to the program's folder as soon as it is read, so it names another
 * folder only after an accepted file has stored its own folder there.
 */
#include "core/flow/opening/opening_file.h"

#include "core/flow/record/room.h"
#include "core/settings/ini_file.h"

#include <QDirIterator>
#include <QFileInfo>

namespace kx::flow {
namespace {

// The key inside settings::settingsSection of the user settings file.
const QString openFolderKey = QStringLiteral("OpenFolder");

// Either separator counts. For "C:\t/a.ktx" the result is 4, so folderOf gives "C:\t/" and
// ownNameOf gives "a.ktx". With no separator the result is -1, so the folder is empty and the own
// name is the whole path.
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

// Without a temporary folder there is no user settings file to keep it in.
void rememberOpenFolder(SessionContext& session, const QString& folder) {
    const Environment& env = session.env;
    if (env.tempFolder.isEmpty())
        return;
    reportSettingsFailure(session,
                          settings::writeINI(env.userSettingsFile(),
                                             QString::fromLatin1(settings::settingsSection),
                                             openFolderKey, folder));
}

// Both "no temporary folder" and "key absent" give settings::notSet, so the caller compares
// against that one value.
QString rememberedOpenFolder(const Environment& env) {
    const QString notSet = QString::fromLatin1(settings::notSet);
    if (env.tempFolder.isEmpty())
        return notSet;
    return settings::sGetINI(env.userSettingsFile(), QString::fromLatin1(settings::settingsSection),
                             openFolderKey, notSet);
}

// A folder the teacher emptied or removed is no better start than the
// program's own.
bool holdsAFile(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    // The iterator is only asked whether it has a first entry. Only files are listed, hidden and
    // system ones included, so a folder that holds nothing but subfolders counts as empty.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System);
    return files.hasNext();
}

// A refused name is not proposed again, and the test opened before it is no
// longer the one "opened last": its rows may not be reused without reading.
void refuse(SessionContext& session, const ports::Message& message) {
    session.ports.dialogs.message(message);
    session.dialogFileName.clear();
    session.state.FileName_.clear();
    showReady(session);
}

} // namespace

bool isTestFileName(const QString& name) {
    // The last three characters are compared with no dot required, so "a.KTX" passes. A name
    // shorter than three characters yields the whole name and fails.
    const QString extension = name.right(3).toLower();
    return extension == u"ktx" || extension == u"kts";
}

QString folderOf(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString ownNameOf(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString takeDialogStartFolder(SessionContext& session) {
    const Environment& env = session.env;
    const QString remembered = rememberedOpenFolder(env);
    // The read comes before this write. If the opening later fails, the next dialog therefore
    // starts in the program folder unless acceptTestFile has stored the test's folder.
    rememberOpenFolder(session, env.programFolder);
    if (remembered != QLatin1String(settings::notSet) && holdsAFile(remembered))
        return remembered;
    return env.programFolder;
}

void forgetOpenFolder(SessionContext& session) {
    rememberOpenFolder(session, session.env.programFolder + u'/');
}

void showReady(SessionContext& session) {
    session.view.panel(1).text = QStringLiteral("Готово");
}

ports::Message notTestMessage(const QString& name, bool fromDialog) {
    ports::Message message;
    message.text = QStringLiteral("Файл ") + name + QStringLiteral(" не является тестом Kontrolix");
    message.title = fromDialog ? QStringLiteral("Информация") : QStringLiteral("Ошибка");
    message.icon = fromDialog ? ports::Icon::Information : ports::Icon::Error;
    return message;
}

ports::Message notFoundMessage(const QString& name) {
    ports::Message message;
    message.text = QStringLiteral("Файл теста ") + name + QStringLiteral(" НЕ НАЙДЕН");
    message.title = QStringLiteral("Выбор теста");
    message.icon = ports::Icon::Warning;
    return message;
}

std::optional<QString> takeFileName(SessionContext& session) {
    // A command-line opening skips the dialog and the test-name check; acceptTestFile checks that
    // name later.
    if (session.state.com_line)
        return session.dialogFileName;
    session.state.nom_slade = 0;
    session.view.panel(1).text = QStringLiteral("Выбор теста");
    ports::OpenFileRequest request;
    request.title = QStringLiteral("Выбор теста");
    request.startFolder = takeDialogStartFolder(session);
    request.proposedName = session.state.FileName_;
    request.filter = QStringLiteral("Kontrolix  tests|*.ktx;*.kts");
    const std::optional<QString> chosen = session.ports.dialogs.openFile(request);
    if (!chosen) {
        showReady(session);
        return std::nullopt;
    }
    session.dialogFileName = *chosen;
    if (!isTestFileName(*chosen)) {
        session.ports.dialogs.message(notTestMessage(*chosen, true));
        showReady(session);
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> acceptTestFile(SessionContext& session, const QString& name) {
    QString path = name;
    // Both checks run on the path actually found, so a quoted name is judged without its quotes.
    if (!QFileInfo::exists(path)) {
        // A name still in its quotes.
        const QString unquoted = name.size() > 2 ? name.mid(1, name.size() - 2) : QString();
        // Any name longer than two characters loses its first and last character, quotes or not:
        // "\"a.ktx\"" becomes "a.ktx". A name of two characters or fewer is refused at once.
        if (unquoted.isEmpty() || !QFileInfo::exists(unquoted)) {
            refuse(session, notFoundMessage(name));
            return std::nullopt;
        }
        path = unquoted;
    }
    if (!isTestFileName(path)) {
        refuse(session, notTestMessage(path, false));
        return std::nullopt;
    }
    RunState& state = session.state;
    // The previous test's state is cleared only after both checks pass. A refused name changes
    // only the names that refuse clears.
    clearForNewFile(state);
    state.FilenamePath = folderOf(path);
    rememberOpenFolder(session, state.FilenamePath);
    // The statistics file sits beside the test with the last three characters replaced:
    // "C:/t/a.ktx" gives "C:/t/a.sts".
    state.FileName_sts = path.chopped(3) + QStringLiteral("sts");
    state.FileName_1 = path;
    return path;
}

} // namespace kx::flow
