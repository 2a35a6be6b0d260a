// Build-time helper: re-encodes a picture (usually a PNG rendered from SVG) in the format its
// output name implies, flattened onto white so JPEG output has no undefined transparent pixels.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zel_imageconvert <input> <output>\n");
        return 2;
    }
    QImage input(args.at(1));
    if (input.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QImage flat(input.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, input);
    if (!flat.save(args.at(2), nullptr, 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
