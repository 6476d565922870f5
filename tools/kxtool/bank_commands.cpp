/*
 * Runs the import and export commands. Import parses switches, reads the bank file and sniffs its
 * format when none is named, then reads the bank and groups it by category. Next it runs picture
 * storage as a dry run on a copy, so every loss is reported before anything is written; with
 * --strict, any loss stops the command there. Only then are pictures stored for real and the YAML
 * source built, checked by packSource, and saved. Export reads a YAML source or a ciphered test
 * file, turns it into a Bank, and writes GIFT or Moodle XML, reporting what that format loses.
 */
#include "bank_commands.h"

#include "bank_aiken.h"
#include "bank_gift.h"
#include "bank_moodle.h"
#include "bank_pictures.h"
#include "bank_yaml.h"
#include "commands.h"
#include "file_io.h"
#include "list_conditions.h"
#include "source_format.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

namespace kx::kxtool {
namespace {

struct BankArguments {
    QString path, output, pictures, format;
    QString language = QStringLiteral("ru");
    int perCategory = 0;
    bool strict = false;
    bool valid = true;
};

// -o, --pictures, the format switch and --language each take the next argument. A valued switch
// with no argument after it, an unknown switch or a second bare word makes the arguments invalid.
// Example: "bank.txt --by-category 3" gives path bank.txt and perCategory 3.
BankArguments parseBankArguments(const QStringList& arguments, const QString& formatSwitch) {
    BankArguments a;
    const QHash<QString, QString*> valued = {{"-o", &a.output},
                                             {"--pictures", &a.pictures},
                                             {formatSwitch, &a.format},
                                             {"--language", &a.language}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& s = arguments.at(i);
        if (valued.contains(s) && i + 1 < arguments.size())
            *valued.value(s) = arguments.at(++i);
        else if (s == QStringLiteral("--by-category") && i + 1 < arguments.size())
            a.perCategory = arguments.at(++i).toInt(&a.valid);
        else if (s == QStringLiteral("--strict"))
            a.strict = true;
        else if (!s.startsWith(u'-') && a.path.isEmpty())
            a.path = s;
        else
            a.valid = false;
    }
    // A missing path or a negative per-category count is a usage error.
    a.valid = a.valid && !a.path.isEmpty() && a.perCategory >= 0;
    return a;
}

QString detectFormat(const QByteArray& bytes) {
    // Only the first 64 KiB is decoded to look for an XML start within its first 200 trimmed
    // characters. Aiken is judged on the whole text, and GIFT is the fallback.
    const QString text = decodeBankText(bytes.left(1 << 16));
    const QString start = text.trimmed().left(200);
    if (start.startsWith(QStringLiteral("<?xml")) || start.startsWith(QStringLiteral("<quiz")))
        return QStringLiteral("moodle");
    return looksLikeAiken(decodeBankText(bytes)) ? QStringLiteral("aiken") : QStringLiteral("gift");
}

// Pictures written (or, on a dry run, only named) and their names put in the
// tasks; a picture task whose picture is lost is left out.
bool storePictures(Bank& bank, PictureStore& store, QTextStream& err) {
    // Each question is copied and the list is rebuilt, so dropped picture tasks disappear without
    // editing the list being walked.
    QList<BankQuestion> kept;
    for (qsizetype n = 0; n < bank.questions.size(); ++n) {
        BankQuestion q = bank.questions.at(n);
        QStringList lost;
        if (!q.picture.isEmpty()) {
            const auto name = store.store(q.picture, lost, err);
            // The picture becomes the stored name, or empty when storing failed, which then drops
            // a Points or Click task.
            q.picture = name ? BankPicture{*name, {}} : BankPicture{};
        }
        const bool pictureTask = q.kind == BankKind::Points || q.kind == BankKind::Click;
        if (pictureTask && q.picture.isEmpty())
            lost << QStringLiteral("a picture task without its picture: left out");
        for (const QString& what : lost)
            bank.lose(q.number, q.name, what);
        if (!pictureTask || !q.picture.isEmpty())
            kept << q;
    }
    bank.questions = kept;
    // Dropped tasks alone do not make this false; only a failure the store itself reports does.
    return !store.failed();
}

qsizetype categoryCount(const Bank& bank) {
    // Counts distinct category strings; an empty category counts as one.
    QStringList seen;
    for (const BankQuestion& q : bank.questions)
        if (!seen.contains(q.category))
            seen << q.category;
    return seen.size();
}

Bank readBank(const QByteArray& bytes, const BankArguments& a, const QString& format) {
    BankReadOptions options;
    // Pictures linked from the bank are looked for beside the bank file. "ru" keeps the option
    // defaults, and the Aiken reader takes no options.
    options.folder = QFileInfo(a.path).absolutePath();
    if (a.language == u"uk") {
        options.trueText = QStringLiteral(u"Правильно");
        options.falseText = QStringLiteral(u"Неправильно");
    } else if (a.language == u"en") {
        options.trueText = QStringLiteral("True");
        options.falseText = QStringLiteral("False");
    }
    if (format == u"moodle")
        return readMoodle(bytes, options);
    if (format == u"aiken")
        return readAiken(bytes);
    return readGift(bytes, options);
}

void tellLosses(const QString& path, const Bank& bank, bool strict, QTextStream& err) {
    for (const QString& loss : bank.losses)
        err << path << ": " << (strict ? "error: " : "lost: ") << loss << "\n";
}

int writeSource(const Bank& bank, const BankArguments& a, const QString& output, QTextStream& out,
                QTextStream& err) {
    // The source is named after the bank file's base name. It is packed again before saving, so a
    // source the packer rejects is never written, and its errors are reported against the output
    // path.
    const QByteArray source =
        bankSource(bank, {QFileInfo(a.path).completeBaseName(), a.perCategory});
    const PackResult check = packSource(source);
    for (const SourceError& e : check.errors)
        err << output << ": " << errorText(e) << "\n";
    if (!check.ok() || !writeWholeFile(output, source, err))
        return exitProblems;
    out << Texts::tr("wrote %1 (tasks: %2)").arg(output).arg(bank.questions.size()) << "\n";
    return exitOk;
}

} // namespace

int importCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const BankArguments a = parseBankArguments(arguments, QStringLiteral("--from"));
    const QStringList formats{"gift", "aiken", "moodle"};
    if (!a.valid || (!a.format.isEmpty() && !formats.contains(a.format)) ||
        !QStringList{"ru", "uk", "en"}.contains(a.language))
        return exitUsage;
    const auto bytes = readWholeFile(a.path, err);
    if (!bytes)
        return exitProblems;
    const QString format = a.format.isEmpty() ? detectFormat(*bytes) : a.format;
    Bank bank = readBank(*bytes, a, format);
    groupByCategory(bank);
    const QFileInfo bankInfo(a.path);
    // By default the output sits beside the bank under the same base name: /a/quiz.gift becomes
    // /a/quiz.yaml.
    const QString output = !a.output.isEmpty()
                               ? a.output
                               : bankInfo.dir().filePath(bankInfo.completeBaseName() + ".yaml");
    // A source edited since an earlier import is not replaced unasked.
    if (a.output.isEmpty() && QFileInfo::exists(output)) {
        err << output << ": " << QStringLiteral("already exists; name it with -o to replace it")
            << "\n";
        return exitProblems;
    }
    const QString sourceFolder = QFileInfo(output).absolutePath();
    const QString pictures = a.pictures.isEmpty() ? sourceFolder : a.pictures;
    // The dry run works on a copy, so the bank keeps its original picture references for the real
    // pass below.
    PictureStore dry(pictures, sourceFolder, true);
    Bank named = bank;
    storePictures(named, dry, err);
    // The count is taken after the dry run, since lost picture tasks no longer count. More
    // categories than maxListConditions cannot all be drawn from.
    if (a.perCategory > 0 && categoryCount(named) > maxListConditions)
        named.losses << QStringLiteral("more than %1 categories: --by-category cannot draw from "
                                       "each")
                            .arg(maxListConditions);
    tellLosses(a.path, named, a.strict, err);
    if (a.strict && !named.losses.isEmpty())
        return exitProblems;
    PictureStore store(pictures, sourceFolder);
    // A failed real store stops the command before the source is written.
    if (!storePictures(bank, store, err))
        return exitProblems;
    return writeSource(bank, a, output, out, err);
}

int exportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const BankArguments a = parseBankArguments(arguments, QStringLiteral("--to"));
    // Export never detects a format: it needs -o and either gift or moodle.
    if (!a.valid || a.output.isEmpty() || !QStringList{"gift", "moodle"}.contains(a.format))
        return exitUsage;
    const auto bytes = readWholeFile(a.path, err);
    if (!bytes)
        return exitProblems;
    testfile::RawTestFile file;
    const QString suffix = QFileInfo(a.path).suffix().toLower();
    // A .yaml or .yml file is packed from source; any other file is deciphered as a test file.
    if (suffix == u"yaml" || suffix == u"yml") {
        const PackResult packed = packSource(*bytes);
        for (const SourceError& e : packed.errors)
            err << a.path << ": " << errorText(e) << "\n";
        if (!packed.ok())
            return exitProblems;
        file = packed.file;
    } else {
        const testfile::RawReadResult read = testfile::decipherTestFile(*bytes);
        if (read.error != testfile::RawReadError::None) {
            err << a.path << ": " << rawReadErrorText(read.error) << "\n";
            return exitProblems;
        }
        file = read.file;
    }
    Bank bank = testBank(file, QFileInfo(a.path).absolutePath());
    // The writer appends its own losses to a copy, which is put back so tellLosses prints the
    // reader's and the writer's losses together.
    QStringList losses = bank.losses;
    const QByteArray written =
        a.format == u"gift" ? writeGift(bank, losses) : writeMoodle(bank, losses);
    bank.losses = losses;
    tellLosses(a.path, bank, a.strict, err);
    // In strict mode nothing is written when anything was lost.
    if ((a.strict && !losses.isEmpty()) || !writeWholeFile(a.output, written, err))
        return exitProblems;
    out << Texts::tr("wrote %1").arg(a.output) << "\n";
    return exitOk;
}

} // namespace kx::kxtool
