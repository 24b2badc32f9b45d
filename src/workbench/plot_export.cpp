#include "plot_export.h"

#include "file_writer.h"
#include "run_error.h"
#include "scene_painter.h"
#include "svg_plot.h"
#include "utf8_path.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tavrel::workbench {

QImage PlotPng(const cli::PlotInput& plot, QSize size, qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Drawn in device-independent pixels, as the widget is: the ratio makes it sharp.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    const cli::PlotScene scene = cli::SceneOf(plot);
    const double scale = std::min(size.width() / scene.width, size.height() / scene.height);
    const QSizeF drawn = QSizeF(scene.width, scene.height) * scale;
    const QPointF origin((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2);
    QPainter painter(&image);
    outputs_qt::ScenePainter(painter).Draw(scene, QRectF(origin, drawn));
    painter.end();
    return image;
}

std::optional<PlotFormat> PlotFormatOf(const std::filesystem::path& file)
{
    std::string suffix = Utf8FromPath(file.extension());
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix == ".png") {
        return PlotFormat::Png;
    }
    if (suffix == ".svg") {
        return PlotFormat::Svg;
    }
    return std::nullopt;
}

void SavePlot(const cli::PlotInput& plot, const std::filesystem::path& file, QSize size,
              qreal devicePixelRatio)
{
    const std::optional<PlotFormat> format = PlotFormatOf(file);
    if (!format) {
        throw FitError(Quoted(Utf8FromPath(file)) + " is neither a .png nor an .svg file");
    }
    AtomicReplace writer;
    if (*format == PlotFormat::Svg) {
        writer.write(file, cli::SvgPlot(plot));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!PlotPng(plot, size, devicePixelRatio).save(&buffer, "PNG")) {
        throw UnableToCreate(Utf8FromPath(file));
    }
    writer.write(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace tavrel::workbench
