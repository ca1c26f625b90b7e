// Draws the pictures the programming application ships: the start pictures
// "StartE.jpg" (English) and "StartC.jpg" (Chinese) and the main window's
// background "Background.jpg". Everything is drawn here from shapes and text,
// so the pictures carry no outside artwork.
// Usage: make_pictures <output folder>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// A stylised handheld radio: body, antenna, display, keypad.
void DrawRadio(QPainter& p, QRectF body) {
  // The antenna is painted before the body so the body covers its lower end: it rises 42% of the
  // body's height above the top but is 46% tall, so 4% overlaps.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 34, 40));
  p.drawRoundedRect(QRectF(body.left() + body.width() * 0.62, body.top() - body.height() * 0.42, body.width() * 0.12,
                           body.height() * 0.46),
                    6, 6);
  QLinearGradient shell(body.topLeft(), body.topRight());
  shell.setColorAt(0, QColor(48, 54, 62));
  shell.setColorAt(1, QColor(22, 25, 30));
  p.setBrush(shell);
  p.drawRoundedRect(body, 18, 18);
  // The display starts 14% in and spans 72% of the width, leaving 14% on the right, so it is
  // centred.
  const QRectF display(body.left() + body.width() * 0.14, body.top() + body.height() * 0.12, body.width() * 0.72,
                       body.height() * 0.24);
  p.setBrush(QColor(150, 205, 120));
  p.drawRoundedRect(display, 6, 6);
  p.setPen(QColor(30, 60, 30));
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  // Text size follows the display: a body 160 px tall gives a display of 38.4 px and a font of 13
  // px after truncation.
  f.setPixelSize(static_cast<int>(display.height() * 0.34));
  f.setBold(true);
  p.setFont(f);
  p.drawText(display, Qt::AlignCenter, QStringLiteral("438.500"));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 88, 98));
  // Keys are 16% of the body width and step 1.3 keys across and 1.05 keys down; for the 80x160
  // body the four rows start 72 px down and end near 122 px, inside the body.
  const double key = body.width() * 0.16;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      p.drawRoundedRect(QRectF(body.left() + body.width() * 0.17 + c * key * 1.3,
                               body.top() + body.height() * 0.45 + r * key * 1.05, key, key * 0.75),
                        4, 4);
}

QImage StartPicture(const QString& title, const QString& subtitle, const QString& note) {
  QImage image(520, 320, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, image.height());
  sky.setColorAt(0, QColor(18, 52, 104));
  sky.setColorAt(1, QColor(36, 110, 170));
  p.fillRect(image.rect(), sky);
  // Radio waves.
  p.setPen(QPen(QColor(255, 255, 255, 60), 3));
  // Five semi-transparent rings with radii 30 to 150 px, drawn before the radio so the radio
  // covers them.
  for (int i = 1; i <= 5; ++i) p.drawEllipse(QPointF(420, 90), 30.0 * i, 30.0 * i);
  DrawRadio(p, QRectF(385, 120, 80, 160));
  p.setPen(Qt::white);
  QFont big(QStringLiteral("DejaVu Sans"));
  big.setPixelSize(48);
  big.setBold(true);
  p.setFont(big);
  p.drawText(QRectF(36, 70, 330, 60), Qt::AlignLeft | Qt::AlignVCenter, title);
  // The family list lets Qt use the second family when the first is not installed or lacks a
  // glyph, which the Chinese subtitle needs.
  QFont mid({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("DejaVu Sans")});
  mid.setPixelSize(20);
  p.setFont(mid);
  p.drawText(QRectF(38, 135, 330, 60), Qt::AlignLeft | Qt::TextWordWrap, subtitle);
  // Copied from mid so the note keeps the same family list and only its size changes.
  QFont small = mid;
  small.setPixelSize(13);
  p.setFont(small);
  p.setPen(QColor(210, 225, 240));
  p.drawText(QRectF(38, 270, 330, 30), Qt::AlignLeft | Qt::AlignVCenter, note);
  return image;
}

QImage Background() {
  QImage image(800, 600, QImage::Format_RGB32);
  QPainter p(&image);
  // The glow is lightest at the lower right; the top-left corner lies 750 px away, past the 700 px
  // radius, so it takes the end colour.
  QRadialGradient glow(QPointF(600, 450), 700);
  glow.setColorAt(0, QColor(236, 242, 250));
  glow.setColorAt(1, QColor(206, 218, 234));
  p.fillRect(image.rect(), glow);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // This must be set before QGuiApplication is built, so that the pictures can be drawn without a
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <output folder>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // Each save runs only if the one before it succeeded, so a failure stops the remaining pictures;
  // all three are JPEG at quality 90.
  const bool ok =
      StartPicture(QStringLiteral("Tolvaro"), QStringLiteral("Radio programming"),
                   QStringLiteral("Version 1.0.0"))
          .save(out + "/StartE.jpg", "JPG", 90) &&
      StartPicture(QStringLiteral("Tolvaro"), QString::fromUtf8("对讲机编程软件"), QString::fromUtf8("版本 1.0.0"))
          .save(out + "/StartC.jpg", "JPG", 90) &&
      Background().save(out + "/Background.jpg", "JPG", 90);
  // Exit code 1 marks a write failure, distinct from 2 for wrong usage.
  if (!ok) {
    std::fprintf(stderr, "make_pictures: cannot write the pictures to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
