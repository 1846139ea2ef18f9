#pragma once

class QWidget;

// Centres a window on its screen and gives it the program's icon.
void CentreForm(QWidget& window);
// Sizes the main window to 15360 x 11520 twips (1024 x 768), centres it and gives it the icon.
void SizeMainForm(QWidget& window);
