/*
 * Fills the about window's view once, in the constructor, and turns its clicks into shell and help
 * calls. Small helpers build the labels, links, pictures, separator lines and buttons with fixed
 * geometry in twips. Only the description's height comes from measuring its wrapped text, and the
 * lower web link is placed under it. The site and mail links both go through gotoweb, which
 * records in Success whether the shell opened the address.
 */
#include "core/view/about_window.h"

#include <QFileInfo>

namespace kx::view {
namespace {

constexpr int rightHalfLeft = 1680;
constexpr int rightHalfWidth = 3840;
constexpr int lineHeight = 240;
constexpr int webNoteBelowDescription = 70;

Control label(const QString& caption, Rect geometry) {
    Control control;
    control.caption = caption;
    control.geometry = geometry;
    control.transparent = true;
    return control;
}

// A link is a transparent label that also carries the link colour and a tooltip.
Control link(const QString& caption, const QString& toolTip, Rect geometry) {
    Control control = label(caption, geometry);
    control.toolTip = toolTip;
    control.foreColor = aboutLinkColor;
    return control;
}

// A picture whose file is missing from the program folder gets an empty path and stays hidden, so
// the window still opens without it.
Control picture(const QString& programFolder, const QString& name, Rect geometry) {
    Control control;
    control.geometry = geometry;
    const QString path = programFolder + u'/' + name;
    control.picture = QFileInfo::exists(path) ? path : QString();
    control.visible = !control.picture.isEmpty();
    control.stretch = true;
    return control;
}

// Lines have zero height and span 5400 twips from the left margin at the given top.
Control line(Rgb colour, int top) {
    Control control;
    control.geometry = {120, top, 5400, 0};
    control.foreColor = colour;
    return control;
}

Control button(const QString& caption, int top) {
    Control control;
    control.caption = caption;
    control.geometry = {4200, top, 1260, 345};
    return control;
}

} // namespace

QString programSite() {
    return QStringLiteral("https://kontrolix.example.org/");
}

QString programMail() {
    return QStringLiteral("kontrolix@example.org");
}

AboutWindow::AboutWindow(const QString& version, const QString& programFolder,
                         const ports::TextMeasure& measure, ports::Shell& shell, ports::Help& help)
    : shell(shell), help(help) {
    auto& v = shown;
    v.lblVersion = label(QStringLiteral("Контроликс, версия ") + version,
                         {rightHalfLeft, 240, rightHalfWidth, lineHeight});
    v.lblVersion.font.bold = true;
    const QString description = QStringLiteral(
        "Программа для проведения компьютерного тестового контроля знаний (без редактора тестов).");
    v.lblDescription = label(description, {rightHalfLeft, 600, rightHalfWidth, 0});
    v.lblDescription.foreColor = aboutDescriptionColor;
    // The height is measured at the description's fixed width, so a longer text pushes the web
    // link down: the link's top is the description's bottom plus 70 twips.
    v.lblDescription.geometry.height =
        measure.wrappedHeight(description, rightHalfWidth, ports::FontSpec{});
    v.lb_web2 = link(QStringLiteral("Новости, обновления и примеры тестов на сайте программы"),
                     programSite(),
                     {rightHalfLeft, v.lblDescription.geometry.bottom() + webNoteBelowDescription,
                      rightHalfWidth, lineHeight});
    v.Image1 = picture(programFolder, QStringLiteral("about_emblem.png"), {240, 248, 1200, 1200});
    v.Image2 = picture(programFolder, QStringLiteral("about_marks.png"), {240, 1560, 1200, 540});
    // The grey line lies 15 twips above the white one; together they draw the etched separator.
    v.Line1[1] = line(Rgb{128, 128, 128}, 2220);
    v.Line1[0] = line(white, 2235);
    // The leading space only pads the shown caption; a click opens programSite() itself, not this
    // caption.
    v.lb_web1 =
        link(u' ' + programSite(), QStringLiteral("Сайт программы"), {240, 2370, 3720, lineHeight});
    v.lb_mail =
        link(programMail(), QStringLiteral("Написать письмо"), {240, 2640, 3720, lineHeight});
    v.lblDisclaimer = label(QStringLiteral("Свободная программа; используется без гарантий."),
                            {240, 2880, 3840, lineHeight});
    v.lblDisclaimer.font.bold = true;
    // The help and OK buttons share one left edge and size, stacked 420 twips apart.
    v.Command1 = button(QStringLiteral("&Справка"), 2340);
    v.cmdOK = button(QStringLiteral("&OK"), 2760);
}

void AboutWindow::webClicked() {
    gotoweb(programSite());
}

void AboutWindow::mailClicked() {
    // The address mailed is the link's caption, so the address shown and the address opened are
    // the same text.
    sendemail(shown.lb_mail.caption);
}

void AboutWindow::helpClicked() {
    help.show(QStringLiteral("Kontrolix.chm"), 0);
}

void AboutWindow::gotoweb(const QString& URL) {
    // Each call overwrites Success: 1 when the shell reports success, 0 otherwise.
    Success = shell.open(URL) ? 1 : 0;
}

void AboutWindow::sendemail(const QString& Email) {
    // A mail address is opened through the shell as a mailto: address, so it reaches the shell the
    // same way a web address does.
    gotoweb(QStringLiteral("mailto:") + Email);
}

} // namespace kx::view
