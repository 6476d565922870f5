/*
 * Shows one stop of the core's spelling walk at a time and passes each choice back to it. The
 * constructor builds and wires the controls, then shows the first stop. Each action goes through
 * act, which hands the walk the replacement text and then either accepts once the walk is finished
 * or shows the next stop. Escape, the title bar and the close button all go through reject, which
 * closes the walk first. QtSpellingWindow opens the dialog modally only while the walk is
 * unfinished.
 */
#include "ui/spelling_dialog.h"

#include "ui/screen_fit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::ui {
namespace {

QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // Auto-default is off, so Enter goes only to the button showStop marks as default, not to
    // whichever button has focus.
    made->setAutoDefault(false);
    return made;
}

// The sentence with the misspelt word in bold red.
QString markedSentence(const spelling::SpellingStop& stop) {
    // The sentence is split at wordAt for word.size() characters, and each piece is escaped before
    // the markup is added, so brackets and ampersands show as text. E.g. "a teh b" with wordAt 2
    // and word "teh" gives "a ", "teh" and " b".
    const QString before = stop.sentence.left(stop.wordAt).toHtmlEscaped();
    const QString word = stop.sentence.mid(stop.wordAt, stop.word.size()).toHtmlEscaped();
    const QString after = stop.sentence.mid(stop.wordAt + stop.word.size()).toHtmlEscaped();
    return before + QStringLiteral("<b><font color=\"#c00000\">") + word +
           QStringLiteral("</font></b>") + after;
}

} // namespace

SpellingDialog::SpellingDialog(spelling::SpellingWalk& walk, const spelling::SpellingTexts& texts,
                               QWidget* parent)
    : QDialog(parent), walk(walk), texts(texts) {
    setObjectName(QStringLiteral("SpellingDialog"));
    setWindowTitle(texts.title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* notInDictionary = new QLabel(texts.notInDictionary, this);
    sentence = new QLabel(this);
    sentence->setObjectName(QStringLiteral("sentence"));
    sentence->setTextFormat(Qt::RichText);
    sentence->setWordWrap(true);
    sentence->setFrameShape(QFrame::StyledPanel);
    sentence->setMinimumHeight(48);
    auto* replaceWith = new QLabel(texts.replaceWith, this);
    replacement = new QLineEdit(this);
    replacement->setObjectName(QStringLiteral("replacement"));
    replaceWith->setBuddy(replacement);
    auto* suggestionsLabel = new QLabel(texts.suggestionsLabel, this);
    suggestions = new QListWidget(this);
    suggestions->setObjectName(QStringLiteral("suggestions"));
    suggestionsLabel->setBuddy(suggestions);

    replaceButton = button(this, texts.replace, "replace");
    replaceAllButton = button(this, texts.replaceAll, "replaceAll");
    skipButton = button(this, texts.skip, "skip");
    skipAllButton = button(this, texts.skipAll, "skipAll");
    closeButton = button(this, texts.close, "close");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {replaceButton, replaceAllButton, skipButton, skipAllButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* grid = new QGridLayout(this);
    grid->addWidget(notInDictionary, 0, 0);
    grid->addWidget(sentence, 1, 0);
    grid->addWidget(replaceWith, 2, 0);
    grid->addWidget(replacement, 3, 0);
    grid->addWidget(suggestionsLabel, 4, 0);
    grid->addWidget(suggestions, 5, 0);
    grid->addLayout(buttons, 0, 1, 6, 1);
    // Asks for 480 by 320 pixels, cut to what the screen leaves but never below the layout's least
    // size.
    resizeToFit(*this, QSize(480, 320));

    connect(suggestions, &QListWidget::currentTextChanged, replacement, [this](const QString& t) {
        // Ignores the placeholder row shown when there are no suggestions, as well as the empty
        // text of a cleared list.
        if (!t.isEmpty() && t != this->texts.noSuggestions)
            replacement->setText(t);
    });
    connect(suggestions, &QListWidget::itemDoubleClicked, this,
            [this] { act([](auto& w, const QString& r) { w.replace(r); }); });
    connect(replacement, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Both replace buttons are enabled only while the line edit has text, so an empty
        // replacement is never offered.
        replaceButton->setEnabled(!t.isEmpty());
        replaceAllButton->setEnabled(!t.isEmpty());
    });
    connect(replaceButton, &QPushButton::clicked, this,
            [this] { act([](auto& w, const QString& r) { w.replace(r); }); });
    connect(replaceAllButton, &QPushButton::clicked, this,
            [this] { act([](auto& w, const QString& r) { w.replaceAll(r); }); });
    connect(skipButton, &QPushButton::clicked, this,
            [this] { act([](auto& w, const QString&) { w.skip(); }); });
    connect(skipAllButton, &QPushButton::clicked, this,
            [this] { act([](auto& w, const QString&) { w.skipAll(); }); });
    connect(closeButton, &QPushButton::clicked, this, &SpellingDialog::reject);
    // The walk must have a stop here; run returns before building the dialog when the walk is
    // finished.
    showStop();
}

void SpellingDialog::reject() {
    walk.close();
    QDialog::reject();
}

void SpellingDialog::act(const std::function<void(spelling::SpellingWalk&, const QString&)>& step) {
    // The replacement is read at the moment of the press, so a typed edit wins over the selected
    // suggestion.
    step(walk, replacement->text());
    if (walk.finished())
        accept();
    else
        showStop();
}

void SpellingDialog::showStop() {
    const spelling::SpellingStop& stop = walk.stop();
    sentence->setText(markedSentence(stop));
    suggestions->clear();
    const bool any = !stop.suggestions.isEmpty();
    suggestions->addItems(any ? stop.suggestions : QStringList{texts.noSuggestions});
    suggestions->setEnabled(any);
    // With no suggestions, the line edit starts with the misspelt word itself.
    replacement->setText(any ? stop.suggestions.first() : stop.word);
    if (any)
        suggestions->setCurrentRow(0);
    // Enter takes the first suggestion when there is one, else skips the word.
    QPushButton* preferred = any ? replaceButton : skipButton;
    preferred->setDefault(true);
    (any ? skipButton : replaceButton)->setDefault(false);
    replacement->setFocus();
    // Selecting all the text lets typing replace it at once.
    replacement->selectAll();
}

QtSpellingWindow::QtSpellingWindow(std::function<void()> beforeShow)
    : beforeShow(std::move(beforeShow)) {}

void QtSpellingWindow::run(spelling::SpellingWalk& walk, const spelling::SpellingTexts& texts) {
    // A finished walk opens no window and does not run beforeShow.
    if (walk.finished())
        return;
    if (beforeShow)
        beforeShow();
    SpellingDialog dialog(walk, texts, parentWindow);
    // exec blocks until act accepts or reject closes the walk.
    dialog.exec();
}

} // namespace kx::ui
