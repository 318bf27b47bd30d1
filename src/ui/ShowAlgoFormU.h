#pragma once

#include "ui_ShowAlgoFormU.h"

#include <QDialog>

/// The explanation window: why a configured 2.11BSD kernel may not link, the size limits,
/// and how object files are moved between the overlays by hand. Shown modally; closing it
/// only hides it, so it keeps its size, place, scroll position and text.
class TShowAlgoForm : public QDialog, public Ui::TShowAlgoForm {
    Q_OBJECT

public:
    explicit TShowAlgoForm(QWidget* parent = nullptr);
};

/// The program's one explanation window, created hidden at the start.
extern TShowAlgoForm* ShowAlgoForm;
