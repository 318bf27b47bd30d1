#include "FormMainLayout.h"
#include "ui_FormMainU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace {

/// Moves `right` (and with it the widgets in `followers`) to the right until it stands at
/// least `gap` pixels after the x position `leftEnd`.
void KeepRightOf(int leftEnd, QWidget* right, int gap, const QList<QWidget*>& followers = {}) {
    const int shift = leftEnd + gap - right->x();
    if (shift <= 0)
        return;
    for (QWidget* widget : QList<QWidget*>{right} + followers)
        widget->move(widget->x() + shift, widget->y());
}

/// Moves `right` (and with it the widgets in `followers`) to the right until it stands at
/// least `gap` pixels after `left`.
void KeepRightOf(const QWidget* left, QWidget* right, int gap,
                 const QList<QWidget*>& followers = {}) {
    KeepRightOf(left->geometry().right() + 1, right, gap, followers);
}

/// Where the text of `label` ends, without the blanks after it: a label's blank at the end
/// is room before its neighbour, not text to keep clear of.
int TextEnd(const QLabel* label) {
    QString text = label->text();
    while (text.endsWith(u' '))
        text.chop(1);
    return label->x() + label->contentsMargins().left() +
           label->fontMetrics().horizontalAdvance(text);
}

/// The width that shows the text of `button` with the frame and margins that its style draws
/// around it. The style's own size hint is no help: it never goes below 80 pixels.
int TextWidth(const QPushButton* button) {
    const QStyle* style = button->style();
    const int indicator =
        button->autoDefault()
            ? 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button)
            : 0;
    return button->fontMetrics().horizontalAdvance(button->text()) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + indicator;
}

} // namespace

TFormMainLayout::TFormMainLayout(QWidget* surface, Ui::TForm1& ui) : surface_(surface), ui_(ui) {
    for (QWidget* widget : surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!widget->isWindow())
            designGeometry_.insert(widget, widget->geometry());
}

void TFormMainLayout::Scale(qreal scale) {
    // Each edge on its own, so that neighbours that touch still touch and none overlap.
    const auto at = [scale](int position) { return int(std::floor(position * scale)); };
    for (QRect& drawn : designGeometry_)
        drawn = QRect(QPoint(at(drawn.left()), at(drawn.top())),
                      QPoint(at(drawn.right() + 1) - 1, at(drawn.bottom() + 1) - 1));
    surface_->resize(at(surface_->width()), at(surface_->height()));
}

void TFormMainLayout::FitToFont(QFont font) {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): each step of 0.5 is exact.
    for (qreal points = font.pointSizeF(); points >= 6; points -= 0.5) {
        for (auto it = designGeometry_.cbegin(); it != designGeometry_.cend(); ++it)
            it.key()->setGeometry(it.value());
        font.setPointSizeF(points);
        surface_->window()->setFont(font);
        FitToText();
        if (Overlaps().isEmpty())
            return;
    }
}

void TFormMainLayout::FitToText() {
    for (QLabel* label : surface_->findChildren<QLabel*>())
        label->adjustSize();
    for (QPushButton* button : surface_->findChildren<QPushButton*>()) {
        const int width = qMax(button->width(), TextWidth(button));
        // The paste buttons end where their text area ends.
        const bool growLeft = button == ui_.OrgMakePasteButton || button == ui_.SizeOPasteButton;
        button->setGeometry(growLeft ? button->geometry().right() + 1 - width : button->x(),
                            button->y(), width, button->height());
    }
    // Room for five digits, more than any enlargement of a base of at most 57344 bytes needs;
    // a longer text scrolls.
    QLineEdit* enlargement = ui_.UnixOEnlargementEdit;
    enlargement->resize(
        qMax(enlargement->width(),
             enlargement->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8),
        enlargement->height());
    // The information line stands just under the result; a taller font must not hide it.
    ui_.ResultMemoInfoLabel->move(
        ui_.ResultMemoInfoLabel->x(),
        qMax(ui_.ResultMemoInfoLabel->y(), ui_.ResultMemo->geometry().bottom() + 2));
    KeepRightOf(ui_.Label3, ui_.Label4, 8);
    // The question ends in a blank, which stays as the gap between it and the field.
    KeepRightOf(TextEnd(ui_.Label7), enlargement, ui_.Label7->fontMetrics().horizontalAdvance(u' '),
                {ui_.GenerateMakefileButton});
    // The label's blank at the end lies under the field, where the label ends.
    ui_.Label7->resize(qMin(ui_.Label7->width(), enlargement->x() - ui_.Label7->x()),
                       ui_.Label7->height());
    KeepRightOf(enlargement, ui_.GenerateMakefileButton, 6);
    // "Fewest moves" stands under "Generate", in the row of the result's heading, where the
    // window has room to its right; in the row of "Generate" a wider font would push it out
    // of the window, and the window would take a smaller font for that alone.
    QCheckBox* fewestMoves = ui_.FewestMovesCheckBox;
    fewestMoves->resize(fewestMoves->sizeHint());
    fewestMoves->move(ui_.GenerateMakefileButton->x(),
                      ui_.Label4->y() + (ui_.Label4->height() - fewestMoves->height()) / 2);
    KeepRightOf(ui_.Label4, fewestMoves, 8);
    KeepRightOf(ui_.CopyResultToCLipboardButton, ui_.SaveResultButton, 8, {ui_.ShowAlgoButton});
    KeepRightOf(ui_.SaveResultButton, ui_.ShowAlgoButton, 8);
    // The choice of the paste's form stands under "Copy result to clipboard", whose text it
    // chooses, after its label; the badge of the result's state stands beside "Show overlay
    // map", which it leads to, and may take the room up to the result's right edge.
    QComboBox* form = ui_.PasteFormComboBox;
    form->resize(qMax(form->width(), form->sizeHint().width()), form->height());
    KeepRightOf(TextEnd(ui_.PasteFormLabel), form, 6);
    QPushButton* state = ui_.ResultStateButton;
    KeepRightOf(ui_.ShowOverlayMapButton, state, 8);
    stateRoom_ = qMax(0, ui_.ResultMemo->geometry().right() + 1 - state->x());
    state->resize(stateRoom_, qMax(state->height(), state->sizeHint().height()));
    FitAboutText();
}

void TFormMainLayout::FitAboutText() {
    QPlainTextEdit* about = ui_.Memo1;
    const QRect drawn = designGeometry_.value(about);
    // The lines of the text up to the last one that is not empty, one line of the document
    // each (it does not wrap), with the frame and the document's margins around them.
    const QTextDocument* document = about->document();
    int lines = document->blockCount();
    for (QTextBlock block = document->lastBlock(); block.isValid() && block.text().isEmpty();
         block = block.previous())
        --lines;
    // A font with negative leading has lines further apart than its line spacing says.
    const QFontMetrics metrics = about->fontMetrics();
    const int needed = qMax(metrics.height(), metrics.lineSpacing()) * lines +
                       2 * (about->frameWidth() + int(document->documentMargin())) + 1;
    // The free room above it ends under the lowest component that stands over it.
    int top = 0;
    for (auto it = designGeometry_.cbegin(); it != designGeometry_.cend(); ++it) {
        const QRect other = it.key()->geometry();
        if (it.key() != about && other.bottom() < drawn.top() && other.right() >= drawn.left() &&
            other.left() <= drawn.right())
            top = qMax(top, other.bottom() + 1 + 4);
    }
    // Upwards first, as far as the free room goes, then down towards the window's edge.
    const int bottomRoom = qMax(drawn.bottom(), surface_->height() - 1 - 4);
    const int height = qBound(drawn.height(), needed, bottomRoom + 1 - top);
    const int bottom = qMax(drawn.bottom(), top + height - 1);
    about->setGeometry(drawn.left(), bottom + 1 - height, drawn.width(), height);
    about->setVerticalScrollBarPolicy(needed > height ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
}

int TFormMainLayout::InformationRoom() const {
    return ui_.ResultMemo->geometry().right() + 1 - ui_.ResultMemoInfoLabel->x();
}

QRect TFormMainLayout::Footprint(const QWidget* widget) const {
    if (widget != ui_.ResultMemoInfoLabel)
        return widget->geometry();
    const QLabel* info = ui_.ResultMemoInfoLabel;
    return {info->pos(), QSize(InformationRoom(), 2 * info->fontMetrics().lineSpacing() +
                                                      info->contentsMargins().top() +
                                                      info->contentsMargins().bottom())};
}

void TFormMainLayout::ShowInformation(const QString& text) {
    QLabel* info = ui_.ResultMemoInfoLabel;
    info->setText(text);
    // The first part stays in its place; a text wider than the result goes on in a second
    // line below it.
    info->setWordWrap(false);
    info->adjustSize();
    const int room = InformationRoom();
    if (info->width() > room) {
        info->setWordWrap(true);
        info->resize(room, info->heightForWidth(room));
    }
}

void TFormMainLayout::ShowState(const QString& text, const QString& toolTip, const QIcon& icon) {
    QPushButton* state = ui_.ResultStateButton;
    state->setIcon(icon);
    state->setText(text);
    // As rich text, which a tooltip wraps: a warning is longer than a screen is wide.
    state->setToolTip(QStringLiteral("<p>") +
                      toolTip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
                      QStringLiteral("</p>"));
    // A screen reader reads the whole text, also where the badge shows it cut.
    state->setAccessibleName(text);
    const int width = state->sizeHint().width();
    if (width > stateRoom_) {
        const int textRoom = state->fontMetrics().horizontalAdvance(text) - (width - stateRoom_);
        state->setText(state->fontMetrics().elidedText(text, Qt::ElideRight, textRoom));
    }
    state->resize(qMin(width, stateRoom_), state->height());
    state->setVisible(true);
}

QStringList TFormMainLayout::Overlaps() const {
    QStringList overlaps;
    const QRect client(0, 0, surface_->width(), surface_->height());
    const QList<QWidget*> widgets = designGeometry_.keys();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        const QWidget* one = widgets[i];
        if (!client.contains(Footprint(one)))
            overlaps.append(one->objectName());
        for (qsizetype j = i + 1; j < widgets.size(); ++j) {
            const QWidget* other = widgets[j];
            // The drawn layout lets a few neighbours touch; only new overlaps count.
            if (Footprint(one).intersects(Footprint(other)) &&
                !designGeometry_.value(widgets[i]).intersects(designGeometry_.value(widgets[j])))
                overlaps.append(one->objectName() + u'/' + other->objectName());
        }
    }
    return overlaps;
}
