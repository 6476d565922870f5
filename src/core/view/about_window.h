#pragma once
// frmAbout: the program's version and purpose, its help, and the links to its
// web site and mail address. The window only draws view() and forwards the
// clicks of the links and the help button here.
#include "core/ports/help.h"
#include "core/ports/shell.h"
#include "core/ports/text_measure.h"
#include "core/view/main_window_view.h"

#include <array>
#include <cstdint>

namespace kx::view {

inline constexpr Rgb aboutDescriptionColor{0, 0, 128}; // &H00800000
inline constexpr Rgb aboutLinkColor{0, 0, 192};        // &H00C00000

// The project's own addresses, shown and opened by the links.
QString programSite();
QString programMail();

struct AboutView {
    QString caption = QStringLiteral("About Kontrolix");
    int widthTwips = 5730;
    int heightTwips = 3570;
    Control lblVersion;
    Control lblDescription;
    Control lb_web2;
    Control Image1;
    Control Image2;
    std::array<Control, 2> Line1; // [0] white over [1] grey: the etched separator
    Control lb_web1;
    Control lb_mail;
    Control lblDisclaimer;
    Control Command1; // "&Справка"
    Control cmdOK;    // "&OK", default and cancel
};

class AboutWindow {
public:
    // Form_Load: texts, version, pictures of the program's folder, and the
    // description's height as the text takes it.
    AboutWindow(const QString& version, const QString& programFolder,
                const ports::TextMeasure& measure, ports::Shell& shell, ports::Help& help);

    const AboutView& view() const { return shown; }

    void webClicked();  // lb_web1, lb_web2
    void mailClicked(); // lb_mail
    void helpClicked(); // Command1

    // The result of the last shell call, 0 before any.
    std::int32_t Success = 0;

private:
    void gotoweb(const QString& URL);
    void sendemail(const QString& Email);

    AboutView shown;
    ports::Shell& shell;
    ports::Help& help;
};

} // namespace kx::view
