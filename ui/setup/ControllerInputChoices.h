// The Controller editor's Table and input Controller panes of a modulator. Main thread.
#pragma once

void ChooseControllerTable();
void ChooseRateCurveTable();
void ChooseAmountCurveTable();
void ChooseTableSelectCurveTable();
void ChooseRateInputController();
void ChooseAmountInputController();
void ChooseTableSelectController();
