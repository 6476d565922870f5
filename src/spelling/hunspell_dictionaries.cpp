/*
 * Finds Hunspell dictionary files by language in a list of folders and wraps them for spell
 * checking. open() tries each folder in order and returns the first .aff and .dic pair whose
 * declared encoding Qt can convert to. Each word is encoded into that encoding before a lookup,
 * and suggestions are decoded back from it.
 */
#include "spelling/hunspell_dictionaries.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell.hxx>

namespace kx::platform {
namespace {

class HunspellDictionary final : public ports::Dictionary {
public:
    HunspellDictionary(const QString& aff, const QString& dic)
        : hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()),
          encoding(QString::fromStdString(hunspell.get_dict_encoding())) {}

    // Unusable when Qt has no converter for the encoding the .aff file names; open() then tries
    // the next folder.
    [[nodiscard]] bool usable() const { return encoder().isValid(); }

    bool knows(const QString& word) const override {
        if (spelt(word))
            return true;
        // Typographic apostrophes stand for the dictionaries' plain one.
        QString plain = word;
        plain.replace(u'\u2019', u'\'').replace(u'\u02BC', u'\'');
        // A word with no typographic apostrophe is not looked up a second time.
        return plain != word && spelt(plain);
    }

    QStringList suggestions(const QString& word) const override {
        const auto encoded = encode(word);
        // A word the encoding cannot represent gets no suggestions.
        if (!encoded)
            return {};
        QStringList result;
        QStringDecoder decoder(encoding.toUtf8().constData());
        for (const std::string& suggestion : hunspell.suggest(*encoded))
            result.append(decoder.decode(QByteArray::fromStdString(suggestion)));
        return result;
    }

private:
    QStringEncoder encoder() const { return QStringEncoder(encoding.toUtf8().constData()); }

    // nullopt for a word the dictionary's encoding cannot hold.
    std::optional<std::string> encode(const QString& word) const {
        QStringEncoder coder = encoder();
        const QByteArray bytes = coder.encode(word);
        // hasError catches characters the encoding cannot hold, so lossy bytes never reach
        // Hunspell.
        if (coder.hasError())
            return std::nullopt;
        return bytes.toStdString();
    }

    bool spelt(const QString& word) const {
        const auto encoded = encode(word);
        return encoded && hunspell.spell(*encoded);
    }

    // Hunspell's lookups are not const, though they change nothing seen.
    mutable Hunspell hunspell;
    QString encoding;
};

} // namespace

HunspellDictionaries::HunspellDictionaries(QStringList folders) : folders(std::move(folders)) {}

std::unique_ptr<ports::Dictionary> HunspellDictionaries::open(const QString& language) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QString aff = dir.filePath(language + QStringLiteral(".aff"));
        const QString dic = dir.filePath(language + QStringLiteral(".dic"));
        // A folder holding only one of the two files is skipped.
        if (!QFile::exists(aff) || !QFile::exists(dic))
            continue;
        auto dictionary = std::make_unique<HunspellDictionary>(aff, dic);
        if (dictionary->usable())
            return dictionary;
    }
    // Null when no folder holds a usable pair.
    return nullptr;
}

} // namespace kx::platform
