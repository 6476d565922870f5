/*
 * Splits the slide-call block into Slide_par, each part cleaned by cor. The threshold goes to
 * Slide_par[0][0]. Each record j gives five three-character fields in Slide_par[1..5][j] and a
 * 40-character title in Slide_par[6][j].
 */
#include "core/testfile/slide_block.h"

#include "core/text/blanks.h"

namespace kx::testfile {
namespace {

constexpr int thresholdLength = 3;
constexpr int recordLength = 55;
constexpr int numberFieldLength = 3;
constexpr int titlePosition = 15; // from 0
constexpr int titleLength = 40;

} // namespace

QString cor(const QString& stemp) {
    QString text = text::trimBlanks(stemp);
    if (text.isEmpty())
        return text;
    text = text::trimBlanks(text.remove(u'@'));
    if (text.isEmpty())
        return text;
    text.remove(u'\r');
    if (!text.isEmpty())
        text = text::trimBlanks(text.remove(u'\n'));
    return text;
}

bool readSlideBlock(const QString& ppoint, TestModel& model) {
    for (auto& fields : model.Slide_par)
        std::fill(fields.begin(), fields.end(), QString());
    model.slideRecordCount = 0;
    model.Slide_par[0][0] = cor(ppoint.left(thresholdLength));
    QStringView rest = QStringView(ppoint).mid(thresholdLength);
    for (int j = 1;; ++j) {
        if (j > maxSlideRecords)
            return false;
        for (int i = 1; i <= 5; ++i)
            model.Slide_par[i][j] =
                cor(rest.mid((i - 1) * numberFieldLength, numberFieldLength).toString());
        model.Slide_par[6][j] = cor(rest.mid(titlePosition, titleLength).toString());
        model.slideRecordCount = j;
        // A record is stored even from a short or empty rest. Reading goes on only while the rest
        // holds more than one record, so 55 characters after the threshold give one record, and 56
        // give two, the second from one character.
        if (rest.size() < recordLength + 1)
            return true;
        rest = rest.mid(recordLength);
    }
}

} // namespace kx::testfile
