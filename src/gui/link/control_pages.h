#pragma once
// The control panel's pages: every value group, choice group and button of
// the control-panel tables, built into the main window's content panels,
// with the side-panel buttons and the read-back ("读取所有", "停止读取",
// "读取本页数据", "读信号源"). Reads run on the script runner; their results
// come back here through the runner's signals and go into the controls.

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <string_view>

#include "core/link/control_panel_model.h"
#include "io/script_runner.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace wall {

class AppContext;

class ControlPages : public QObject, public ReadSink {
  Q_OBJECT
 public:
  // What the window made for the pages and hands them.
  struct Parts {
    QTabWidget* pages = nullptr;  // PageControl1
    // Each page's content panel; none for "其他控制", which gets one here.
    std::array<QWidget*, kPageCount> panels{};
    QWidget* side = nullptr;  // suiSideChannel1
    QAction* readPage = nullptr;     // N49 "读取本页数据"
    QAction* readSources = nullptr;  // N55 "读信号源"
    QLabel* readStatus = nullptr;    // the status bar's read state
    QStatusBar* statusBar = nullptr;
    // The controls the window already put on the pages, by object name.
    QHash<QString, QWidget*> placed;
  };
  // `window` is the parent of the pages' file dialogs and message boxes.
  ControlPages(AppContext& app, QWidget& window, Parts parts);
  ~ControlPages() override;

  // The width of a page at the window's default size.
  static constexpr int kPageFlowWidth = 680;
  // A widget put on a page's panel after the pages were built joins the
  // page's flow of groups, so that it never lies under another.
  static void fitPage(QWidget* panel);

  // ReadEnable: shows or hides the read-back controls.
  void readEnable(bool on);
  void retranslate();
  // Every button of the pages and the side panel at least as wide as its
  // text; runs after each retranslation.
  void fitButtonTexts();

  const ControlPanelModel& model() const { return model_; }
  // A page's content panel ("其他控制"'s is made here).
  QWidget* pagePanel(int page) const;
  // A control of the pages by its object name (null for an unknown one).
  QWidget* control(std::string_view name) const;
  bool reading() const { return model_.reading(); }

 public slots:
  void readAll();      // Button1Click
  void stopReading();  // suiButton97Click
  void readPage();     // N49Click
  void readSources();  // N55Click
  // One read of another panel's control (the roaming page's "读" buttons).
  void readItem(ReadItem item);

 signals:
  // A multi-read or single read ended (after its message box, if any).
  void readFinished();
  // The roaming page's sub-source list read back (an index of its list).
  void subSourceRead(int listIndex);
  // The roaming page's size and position presets read back.
  void presetsRead(int sizePreset, int positionPreset);

 private:
  void buildGroups();
  void buildButtons();
  void buildColourEditor();
  void buildRawSender();
  void buildConfigButtons();
  void buildPanelParameters();
  void buildSidePanel();
  QWidget* groupBox(const GroupDef& g);
  QWidget* placeAt(int page, QWidget* w);
  static void layoutPage(QWidget* panel);
  void wireValueGroup(const GroupDef& g, QWidget* box);
  void wireChoiceGroup(const GroupDef& g, QWidget* box);

  // `addressed`: the frame is for the selected units (a raw frame is not).
  void send(const Bytes& bytes, bool addressed = true);
  WallFrames frames() const;
  ReadContext readContext() const;
  void startRead(ReadPlan plan);
  void onReplyRead(ScriptId id, const ReadResult& result);
  void onScriptFinished(const ScriptReport& report);
  void selectColour(int colour);
  void onEditChanged(QLineEdit* edit, QScrollBar* bar);

  // ReadSink
  int setValue(const ReadItem& item, const ReplyValue& reply) override;
  void setListIndex(const ReadItem& item, int index) override;
  void setUnitSource(int row, int column, int source) override;
  void setSubSource(int listIndex) override;
  void setPresets(int sizePreset, int positionPreset) override;
  void setEnabled(std::string_view control) override;
  void setStatus(ReadState state) override;

  // The pages' controls by the names the control tables give them.
  template <class T>
  T* find(std::string_view name) const;
  // Every control made here is kept by its object name.
  template <class W>
  W* keep(W* widget);

  AppContext& app_;
  QWidget& window_;
  Parts parts_;
  QHash<QString, QWidget*> controls_;
  ControlPanelModel model_;
};

}  // namespace wall
