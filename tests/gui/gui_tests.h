/*
 * Declares the QObject test classes whose private slots Qt Test runs as test functions, one after
 * another in the order they are declared here. main.cpp builds each class through its run template
 * and hands it to QTest::qExec, either every class in its own table's order or only the one named
 * by WALL_GUI_CLASS; that table's order differs from this file's. The test functions of
 * MainWindowTest and HistoryTest each build their own TempDir, settings file and Program from
 * gui_fixture.h, so no state passes from one slot to the next.
 */
#pragma once
// The desktop test classes; main.cpp runs them all.

#include <QObject>

namespace wall::test {

// Defined in main_window_test.cpp. Qt Test runs these slots in this order, not in the order of
// that file: aFinalSaveThatFailsIsSaid, defined last there, runs second, so each slot may rely
// only on what it builds itself, never on a slot run before it.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Starts on a folder without Setting.ini and checks that the file is created and the window
  // comes up with the 3 x 3 defaults; its ModalWatcher answers whatever the default port does on
  // the machine.
  void startsWithNoSettingsFile();
  void aFinalSaveThatFailsIsSaid();
  // Both this and the next two port slots name a device path that does not exist, so the port
  // message and then PortSettingsDialog are the modals their watchers meet.
  void wallPortFailureOffersTheSettingsDialog();
  // Checks autoDemoWanted alone over nine settings texts, without starting a window.
  void autoDemoOnlyWhenNoWallPortIsNamed();
  void failedWallPortDialogOffersTheDemo();
  void settingsDialogChoiceIsSavedWhenThePortOpens();
  void labelsFollowTheProductType();
  void layoutGivesTheDesignCells();
  void rangeSelectionIsTheSession();
  void dahliaCascadeSwitchesReadBackOff();
  void larchMovesThePipGroups();
  void languageSwitchSurvivesARestart();
  void closeSavesTheTwoValues();
  // The two signal slots start the built program at WALLCONTROL_PATH as a separate process, so
  // that binary must exist when this class runs.
  void sigtermClosesLikeTheCloseButton();
  void sigtermDuringThePortQuestionEndsTheStart();
};

// Each class here is also named as a string in main.cpp's table; a class missing from that table
// never runs, and WALL_GUI_CLASS must match that string exactly.
class DialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void numericFieldsFilterAndClamp();
  void okSavesAndCancelKeepsMatrixToScreenTime();
  void checkBoxesSaveAtOnce();
  void autostartEntryFollowsTheBox();
  void portDialogCascades();
  void portDialogSaveWritesFlagsAndPorts();
};

class PowerTest : public QObject {
  Q_OBJECT
 private slots:
  void powerOnOneFrame();
  void powerOnUnitByUnitWithProgressAndMessage();
  void powerOnCanBeCancelled();
  void clicksGoOutDuringAUnitByUnitPowerOn();
  void powerOffAsksFirst();
  void startupPowerOnWhenBeganIsOn();
  void trafficWindowShowsWhatArrives();
};

class ControlPagesTest : public QObject {
  Q_OBJECT
 private slots:
  void choiceSendsAtOnceOnlyWithReadBackOff();
  void buttonsSendTheirFrames();
  void valueFieldsClampAndSendNothing();
  void rawSenderSendsAndRefusesEmpty();
  void readButtonFillsTheGroup();
  void readSourcesStopsWithTheMessage();
  void readReplyReachesTheReadAndTheTrafficWindow();
  void configFileDialogsListAndSaveCfgFiles();
  void secondReadClickGetsAStatusNote();
};

class MatrixDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void inputControlSendsMatrixThenWall();
  void inputControlWithoutMatrixAndMirroredBox();
  void inputControlOnTheWholeOfALargeWall();
  void matrixSettingsPagesDiagramAndConfirm();
  void rollPollingRunsFromStartAndStops();
  void pipListsLeaveThePageControlsFree();
};

class AppLayerTest : public QObject {
  Q_OBJECT
 private slots:
  void gridShowsTheAddressedSelectionAfterSwitchRefreshAndProduct();
  void cancelledOrUnsentSwitchLeavesTheSources();
  void wholeWallSwitchSavesOnTheWriteBehindThread();
  void portDialogSaveRoutesMatrixPacketsAtOnce();
  void cancelAfterABadPathKeepsTheWorkingPort();
};

class AccessTest : public QObject {
  Q_OBJECT
 private slots:
  void startupLoginCancelEndsTheProgram();
  void startupLoginWaitsLongerAfterEachFailure();
  void pastingAHugeTextIsCutAtOnce();
  void advancedLoginLevelsAndTheThirdFailure();
  void levelZeroKeepsTheDesign();
  void loginsReachEveryBuiltDialogOnEveryProduct();
  void factoryEntranceSendsTheBoardsCommand();
  void demoModeOpensEverything();
};

class PlansTest : public QObject {
  Q_OBJECT
 private slots:
  void saveThenRecallByDoubleClick();
  void recallCanBeCancelledDuringItsPause();
  void nothingSelectedSavesAndRenamesNothing();
  void renameRefusesRepeatsAndEmptyNames();
  void refusalsInBothLanguages();
};

class AlarmsTest : public QObject {
  Q_OBJECT
 private slots:
  void raisedAlarmOutlinesItsUnitsAndTheBannerClearsIt();
  void theMenuRaisesAndClearsEachDefinedAlarm();
};

class ScheduleTest : public QObject {
  Q_OBJECT
 private slots:
  void dialogAddsRefusesAndDeletes();
  void monthlyDayWhateverThePickerAndRefusalsSayWhy();
  void dueEntryFiresOnTheWallPortAndIsFreed();
  void masterSwitchOffFiresNothing();
  void recallNoticeRecallsTheSavedPlansMatrices();
  void desktopApiSendsRecallEventsWhileMonitoringIsOn();
  void timerFiringWhoseRunGoesOnIsSkippedAndNoted();
  void tourDialogDefinesRunsAndTimesATour();
};

class WindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void panelOpensAndClosesOnTheWire();
  void refusalsSendNothing();
  void editorDragsAndSendsOnRelease();
  void editorOpensOnTheWindowJustOpened();
  void editorFineTuningAndInputControl();
  void roamingPageReadBacksApplyWhatTheyRead();
};

class WallSetupTest : public QObject {
  Q_OBJECT
 private slots:
  void everyButtonAndMenuOpensItsDialog();
  void addressingFramesAndTheRandomCodeProcedure();
  void overscanWritesQuarterAndReadsBack();
  void colourFieldClampsAndPaletteSendsTheGains();
  void readPageReadsEveryChannelOnce();
  void freeSplicingAppliesStoresAndRefuses();
  void resizeAtRunTimeAsksWhenDataShifts();
  void titleDialogSetsTheCaption();
  void demoWallFollowsAddressesSplicingAndSize();
};

class DeviceToolsTest : public QObject {
  Q_OBJECT
 private slots:
  void ptzStopsOncePerPressHoweverItEnds();
  void ptzValuesPromptsAndChoice();
  void ptzMenuForEveryBrandItSpeaks();
  void temperatureGapRuleAndReads();
  void keyboardSendsTheBoardsCodes();
  void colourToolbarPaintsTheSelection();
  void panasonicLoginAndLogout();
};

// In main.cpp's table this class runs third, straight after DialogsTest, although it is declared
// further down.
class RemoteDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void menuOpensTheDialogAndTheServiceFollows();
};

class WindowLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void everyPageFitsWithoutOverlaps();
};

class OperatorWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void controlsWhereTheTablesPutThem();
  void listsFollowLanguageAndProduct();
  void matrixSettingsRestoresAddressesAndShowsTheDelay();
  void gridShowsTheMatrixInputThatFeedsEachUnit();
  void aboutBoxAndQtTextsFollowTheLanguage();
  void noEmptyMenuAndWholeTitles();
  void helpNeedsNoDisplay();
  void virtualWallBesideAndBackFromTheMenu();
  void unitsTheFormatCannotReachAreNamedOnce();
};

// The virtual wall beside the main window on the screen sizes operators have.
class ScreenGeometryTest : public QObject {
  Q_OBJECT
 private slots:
  void placementKeepsBothWindowsWholeAndApart();
  void virtualWallBesideOnThisScreen();
  void statusBarPanelsShowTheirWholeTexts();
};

// Every visible entry of the main menu, opened as an operator would.
class MenuWalkTest : public QObject {
  Q_OBJECT
 private slots:
  void demoModeOpensEveryVisibleEntry();
  void loginsOpenEveryVisibleEntry();
};

// "操作记录": the desktop's rows, the filters, undo, the language.
class HistoryTest : public QObject {
  Q_OBJECT
 private slots:
  // Defined in history_test.cpp: two switches in demo mode on a 2 x 3 wall give two desktop rows;
  // the front-end, result and period filters are picked through pick(), and undoing row 1 puts the
  // first source back on units (0,0) and (0,1) and adds a third row, history-undo.
  void desktopRowsFiltersAndUndo();
  // A Setting.history.sqlite of repeated text makes OperationHistory emit unavailable once; a
  // power-on through N30 afterwards must not raise a second one, and the table stays empty.
  void anUnusableDatabaseIsSaidOnceAndTheProgramGoesOn();
};

class PreviewTest : public QObject {
  Q_OBJECT
 private slots:
  // Last in main.cpp's table, so when every class runs, this one ends the run.
  void previewSendsNothingThenTakeSendsWhatOneByOneSend();
  void aCancelledTakeAppliesOnlyWhatWentOut();
  void demoModeShowsThePreviewInBothLanguages();
};

}  // namespace wall::test
