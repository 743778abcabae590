// The second reference of the start-up benchmark: the least a Qt Widgets
// program does to show what the tool shows at start. A splash with the
// tool's content (banner, emblem, four lines of text) is shown and painted on
// the screen first, then a main window of the tool's size holding only the
// widgets the tool's main window has visible at start: a menu bar of four
// menus, a status bar, a tab widget whose first page has a frame of four
// option buttons, eight labels, three text boxes, a multi-line text box and
// ten buttons.
// Nothing is read, nothing is built for later.
//
//   bench_splash_first_window [message-boxes]
//
// Shows that many message boxes after the splash, before the main window,
// as the tool does when the remembered file's listing has a message.
#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <thread>

namespace {

QPixmap gradient(int w, int h) {
    QPixmap p(w, h);
    QPainter g(&p);
    QLinearGradient lg(0, 0, w, h);
    lg.setColorAt(0, QColor(20, 40, 140));
    lg.setColorAt(1, QColor(90, 140, 230));
    g.fillRect(0, 0, w, h, lg);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::white);
    g.drawEllipse(h / 5, h / 5, h * 3 / 5, h * 3 / 5);
    return p;
}

QWidget* splash() {
    auto* s = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    s->resize(460, 280);
    auto* banner = new QLabel(s);
    banner->setGeometry(0, 0, 460, 100);
    banner->setPixmap(gradient(460, 100));
    auto* emblem = new QLabel(s);
    emblem->setGeometry(16, 116, 48, 48);
    emblem->setPixmap(gradient(48, 48));
    const QFont tahoma(QStringLiteral("Tahoma"));
    // The product name is the first line, larger.
    QFont font = tahoma;
    font.setPointSize(14);
    font.setBold(true);
    int y = 113;
    for (const char* t : {"Product", "for Linux", "Version 6.0.0", "Copyright"}) {
        auto* l = new QLabel(QString::fromLatin1(t), s);
        l->setFont(font);
        l->setGeometry(80, y, 360, 24);
        y += 30;
        font = tahoma;
    }
    return s;
}

void fillMainWindow(QMainWindow& w) {
    for (const char* m : {"&Options", "&Profiles", "&Colour templates", "&Help"}) {
        QMenu* menu = w.menuBar()->addMenu(QString::fromLatin1(m));
        for (int i = 0; i < 4; ++i)
            menu->addAction(QStringLiteral("Command %1").arg(i));
    }
    w.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Database"));
    auto* frame = new QGroupBox(QStringLiteral("Source"), page);
    frame->setGeometry(10, 10, 300, 150);
    for (int i = 0; i < 4; ++i)
        (new QRadioButton(QStringLiteral("Source kind %1").arg(i), frame))
            ->setGeometry(10, 20 + 30 * i, 280, 24);
    for (int i = 0; i < 8; ++i)
        (new QLabel(QStringLiteral("Label number %1").arg(i), page))
            ->setGeometry(320, 10 + 28 * i, 200, 24);
    for (int i = 0; i < 3; ++i)
        (new QLineEdit(QStringLiteral("text %1").arg(i), page))
            ->setGeometry(10, 170 + 30 * i, 300, 24);
    (new QPlainTextEdit(QStringLiteral("Help text"), page))->setGeometry(10, 270, 500, 80);
    for (int i = 0; i < 10; ++i)
        (new QPushButton(QStringLiteral("Button %1").arg(i), page))
            ->setGeometry(10 + 80 * (i % 5), 360 + 30 * (i / 5), 75, 26);
    w.setCentralWidget(tabs);
    w.resize(822, 427);
}

} // namespace

int main(int argc, char** argv) {
    // As the tool does: the font configuration is read while connecting.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    const int messages = argc > 1 ? std::atoi(argv[1]) : 0;

    // Drawn by its first showing on the screen, which is waited for, a
    // second at most, with no user input taken, as the tool does.
    QWidget* s = splash();
    s->show();
    const auto onScreen = [s] { return s->windowHandle() && s->windowHandle()->isExposed(); };
    const QDeadlineTimer bound(1000);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(1000);
    while (!onScreen() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Splash-first window"));
    fillMainWindow(w);
    for (int i = 0; i < messages; ++i)
        QMessageBox::warning(nullptr, QStringLiteral("Product"),
                             QStringLiteral("A message about the remembered file."));
    delete s;
    w.show();
    return QApplication::exec();
}
