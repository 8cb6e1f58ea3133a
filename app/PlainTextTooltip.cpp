/*
 * Escapes tooltip text only when Qt's own test would take it for markup.
 */
#include "app/PlainTextTooltip.h"

#include <QTextDocument>

namespace flagmill {

QString PlainTextTooltip(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

} // namespace flagmill
