// Prints a paginated document to a PDF file, with "Page N of M" under each page.
#pragma once

#include "page_geometry.h"

#include <QString>
#include <QTextDocument>

// Lays `document` out whole first. Returns false when the file cannot be written.
[[nodiscard]] bool WritePdf(QTextDocument& document, const PageGeometry& geometry,
                            const QString& path, const QString& title);
