#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TShowAlgoForm;
}

/// The explanation window: why a configured 2.11BSD kernel may not link, the size limits,
/// and how object files are moved between the overlays by hand. Shown modally; closing it
/// only hides it, so it keeps its size, place, scroll position and text. Its components bear
/// the names of its form: `Memo1`, `Panel1` and `OKButton`.
class TShowAlgoForm : public QDialog {
    Q_OBJECT

public:
    explicit TShowAlgoForm(QWidget* parent = nullptr);
    ~TShowAlgoForm() override;

protected:
    /// Shown again, the window stands where it was left (a dialog would centre itself over
    /// the main window each time), as far as the screen allows.
    void showEvent(QShowEvent* event) override;
    /// Remembers where the window was left.
    void hideEvent(QHideEvent* event) override;
    /// Escape leaves the window open: only OK and the close box close it. Enter presses the
    /// focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The components, as the form creates them.
    std::unique_ptr<Ui::TShowAlgoForm> ui;
    /// Where the window's frame stood when it was last hidden; none before that.
    std::optional<QPoint> leftAt_;
};

/// The program's one explanation window, created hidden at the start.
extern TShowAlgoForm* ShowAlgoForm;
