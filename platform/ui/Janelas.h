#pragma once
class QWidget;

// Places a top-level window at the centre of the available area of its screen.
void CentraNaTela(QWidget* janela);
