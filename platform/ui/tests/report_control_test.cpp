// The report grid: rows built from records by grouping and sorting, expansion, selection,
// in-place editing with its events and cancels, check boxes and header clicks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui/background_release.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

using ::testing::ElementsAre;

class ReportControlTest : public ::testing::Test {
 protected:
  ReportControlTest() {
    rpt.Columns().Add(0, "Cliente", 100);
    rpt.Columns().Add(1, "Valor", 60);
    rpt.Columns().Add(2, "S", 20);
    add("ACME", 10.0);
    add("Beta", 5.0);
    add("ACME", 2.5);
    form.Show();
  }
  ReportRecord& add(const char* cliente, double valor) {
    ReportRecord& r = rpt.Records().Add();
    r.AddItem(cliente).SetCaption(cliente);
    r.AddItem(valor);
    r.AddItem().SetHasCheckbox(true);
    return r;
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (ReportRow* row : rpt.Rows()) {
      out.push_back(row->GroupRow() ? row->Caption()
                                    : row->Record()->Item(0).display_text() + " " +
                                          row->Record()->Item(1).display_text());
    }
    return out;
  }
  ReportColumn& col(int i) { return rpt.Columns().Column(i); }
  // Empties the grid with a row selected: no record, row, selection or focus is left, and it
  // fills again.
  void expect_emptied_and_refilled() {
    rpt.Populate();
    rpt.user_select(rpt.Rows().Row(1));
    rpt.Records().DeleteAll();
    EXPECT_EQ(rpt.Records().Count(), 0);
    EXPECT_EQ(rpt.Rows().Count(), 0);
    EXPECT_EQ(rpt.SelectedRows().Count(), 0);
    EXPECT_EQ(rpt.FocusedRow(), nullptr);
    add("Gama", 1.0);
    rpt.Populate();
    EXPECT_THAT(shown(), ElementsAre("Gama 1"));
  }

  ui_test::TestHost host;
  Form form{"frmGrade"};
  ReportControl rpt{&form, "rptLista"};
  std::vector<std::string> events;
};

TEST_F(ReportControlTest, PopulateGroupsAndSortsTheVisibleRecords) {
  ReportRecord& child = rpt.Records().Record(1).Childs().Add();
  child.AddItem("Beta filial").SetCaption("Beta filial");
  child.AddItem(1.0);
  rpt.GroupsOrder().Add(col(0));
  rpt.SortOrder().Add(col(1));
  rpt.Populate();
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "ACME 2,5", "ACME 10", "Cliente: Beta",
                                   "Beta 5", "Beta filial 1"));

  col(1).SetSortAscending(false);
  rpt.Records().Record(1).SetVisible(false);
  rpt.Populate();
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "ACME 10", "ACME 2,5"));
}

TEST_F(ReportControlTest, CollapsingARowTakesItsChildrenOutOfTheRowList) {
  rpt.GroupsOrder().Add(col(0));
  rpt.Populate();
  ReportRow& acme = rpt.Rows().Row(0);
  ReportRow& first = *acme.Childs().rows()[0];
  acme.SetExpanded(false);
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "Cliente: Beta", "Beta 5"));
  EXPECT_EQ(first.Index(), -1);
  EXPECT_EQ(acme.Childs().Count(), 2);
}

TEST_F(ReportControlTest, SelectionFollowsItsRecordsThroughPopulate) {
  rpt.Populate();
  ReportRecord& beta = *rpt.Rows().Row(1).Record();
  rpt.SelectionChanged = [&] { events.push_back("SelectionChanged"); };
  EXPECT_TRUE(rpt.user_select(rpt.Rows().Row(1)));
  EXPECT_TRUE(rpt.user_select(rpt.Rows().Row(1)));  // already selected: no change
  rpt.SortOrder().Add(col(1));
  rpt.Populate();
  ASSERT_EQ(rpt.SelectedRows().Count(), 1);
  EXPECT_EQ(rpt.SelectedRows().Row(0).Record(), &beta);
  EXPECT_EQ(rpt.FocusedRow()->Record(), &beta);
  EXPECT_THAT(events, ElementsAre("SelectionChanged"));
}

// Records put in another order: the rows follow at the next Populate, the selection stays
// on its record, and an order that is not one of every record moves nothing.
TEST_F(ReportControlTest, ReorderedRecordsShowInTheirNewOrderKeepingTheSelection) {
  rpt.Populate();
  ReportRecord& beta = rpt.Records().Record(1);
  rpt.user_select(rpt.Rows().Row(1));
  rpt.Records().Reorder({1, 2, 0});
  EXPECT_EQ(&rpt.Records().Record(0), &beta);
  EXPECT_EQ(rpt.Records().Record(2).Index(), 2);
  rpt.Populate();
  EXPECT_THAT(shown(), ElementsAre("Beta 5", "ACME 2,5", "ACME 10"));
  ASSERT_EQ(rpt.SelectedRows().Count(), 1);
  EXPECT_EQ(rpt.SelectedRows().Row(0).Record(), &beta);
  for (const std::vector<std::size_t>& bad :
       {std::vector<std::size_t>{0, 1}, {0, 0, 1}, {0, 1, 3}}) {
    EXPECT_THROW(rpt.Records().Reorder(bad), vb::RuntimeError);
    rpt.Populate();
    EXPECT_THAT(shown(), ElementsAre("Beta 5", "ACME 2,5", "ACME 10"));
  }
}

TEST_F(ReportControlTest, FocusChangingCancelKeepsTheSelection) {
  rpt.Populate();
  rpt.user_select(rpt.Rows().Row(0));
  rpt.FocusChanging = [](ReportRow&, ReportColumn*, ReportRecordItem*, bool& Cancel) {
    Cancel = true;
  };
  EXPECT_FALSE(rpt.user_select(rpt.Rows().Row(2)));
  EXPECT_TRUE(rpt.Rows().Row(0).Selected());
  EXPECT_FALSE(rpt.Rows().Row(2).Selected());
}

struct EditCase {
  const char* name;
  bool cancel_request;
  bool cancel_changing;
  bool handler_rounds;   // ValueChanging changes the new value
  bool handler_caption;  // ValueChanging sets the caption itself
  double value;
  std::string caption;
  std::vector<std::string> events;
};

TEST_F(ReportControlTest, InPlaceEditRunsRequestChangingChangedWithCancels) {
  const EditCase cases[] = {
      {"stored", false, false, false, false, 7.25, "", {"Request", "Changing", "Changed"}},
      {"request cancelled", true, false, false, false, 10, "10,00", {"Request"}},
      {"changing cancelled", false, true, false, false, 10, "10,00", {"Request", "Changing"}},
      {"value changed by handler",
       false,
       false,
       true,
       false,
       7,
       "",
       {"Request", "Changing", "Changed"}},
      {"caption set by handler",
       false,
       false,
       false,
       true,
       7.25,
       "R$ 7,25",
       {"Request", "Changing", "Changed"}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    rpt.SetAllowEdit(true);
    rpt.Populate();
    ReportRecordItem& item = rpt.Records().Record(0).Item(1);
    item.SetValue(10.0);
    item.SetCaption("10,00");
    events.clear();
    rpt.RequestEdit = [&](ReportRow&, ReportColumn&, ReportRecordItem&, bool& Cancel) {
      events.push_back("Request");
      Cancel = c.cancel_request;
    };
    rpt.ValueChanging = [&](ReportRow& row, ReportColumn& column, ReportRecordItem& it,
                            vb::Variant& NewValue, bool& Cancel) {
      events.push_back("Changing");
      EXPECT_EQ(row.Record(), &it.Record());
      EXPECT_EQ(column.ItemIndex(), 1);
      EXPECT_EQ(it.Value().to_double(), 10.0);  // not stored yet
      if (c.handler_rounds) NewValue = 7.0;
      if (c.handler_caption) it.SetCaption("R$ 7,25");
      Cancel = c.cancel_changing;
    };
    rpt.ValueChanged = [&](ReportRow&, ReportColumn&, ReportRecordItem&) {
      events.push_back("Changed");
    };
    const bool stored = rpt.user_edit(*rpt.row_of(rpt.Records().Record(0)), col(1), 7.25);
    EXPECT_EQ(stored, c.events.size() == 3);
    EXPECT_EQ(item.Value().to_double(), c.value);
    EXPECT_EQ(item.Caption(), c.caption);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(ReportControlTest, CellsThatAreNotEditableRefuseTheUser) {
  rpt.Populate();
  ReportRow& row = rpt.Rows().Row(0);
  EXPECT_THROW(rpt.user_edit(row, col(1), 1.0), UserActionError);  // grid not editable
  rpt.SetAllowEdit(true);
  col(0).SetEditable(false);
  EXPECT_THROW(rpt.user_edit(row, col(0), "X"), UserActionError);
  row.Record()->Item(1).SetEditable(false);
  EXPECT_THROW(rpt.user_edit(row, col(1), 1.0), UserActionError);
  EXPECT_THROW(rpt.user_check(row, col(1), true), UserActionError);  // no check box there
}

TEST_F(ReportControlTest, TickingACheckBoxRaisesItemCheck) {
  rpt.SetAllowEdit(true);
  rpt.Populate();
  rpt.ItemCheck = [&](ReportRow& row, ReportRecordItem& item) {
    events.push_back(row.Record()->Item(0).Caption() + (item.Checked() ? " on" : " off"));
  };
  rpt.user_check(rpt.Rows().Row(1), col(2), true);
  rpt.user_check(rpt.Rows().Row(1), col(2), true);  // already ticked
  EXPECT_THAT(events, ElementsAre("Beta on"));
}

TEST_F(ReportControlTest, AHeaderClickSortsAndTurnsTheDirection) {
  rpt.Populate();
  rpt.ColumnClick = [&](ReportColumn& c) { events.push_back(c.Caption()); };
  rpt.user_click_column(col(1));
  EXPECT_THAT(shown(), ElementsAre("ACME 2,5", "Beta 5", "ACME 10"));
  rpt.user_click_column(col(1));
  EXPECT_THAT(shown(), ElementsAre("ACME 10", "Beta 5", "ACME 2,5"));
  EXPECT_THAT(events, ElementsAre("Valor", "Valor"));
}

TEST_F(ReportControlTest, RemovingRecordsDropsTheRowsUntilTheNextPopulate) {
  expect_emptied_and_refilled();
}

// A load of many records is freed on the worker: the grid is empty at once, nothing of it is
// selected or focused, and it fills again while the old records are freed.
TEST_F(ReportControlTest, EmptyingALargeLoadLeavesNoRowAndFillsAgain) {
  for (std::size_t i = 0; i < 2 * ReportRecords::kReleaseApartFrom; ++i) {
    ReportRecord& r = add("Lote", static_cast<double>(i));
    r.Childs().Add().AddItem(std::string(40, 'x'), "filho");
  }
  const ReportRecordItem& child = rpt.Records().Record(3).Childs().Record(0).Item(0);
  EXPECT_EQ(child.Value().as_text(), std::string(40, 'x'));
  EXPECT_EQ(child.display_text(), "filho");
  ReportRecord& first = rpt.Records().Record(0);
  first.Item(0).SetTag(std::string("etiqueta"));
  first.Item(1).SetBackColor(0x112233);
  expect_emptied_and_refilled();
  BackgroundRelease::wait_idle();
  EXPECT_THAT(shown(), ElementsAre("Gama 1"));
}

TEST(BackgroundReleaseTest, FreesOnTheWorkerInTheOrderHandedOver) {
  struct Probe {
    int number;
    std::mutex* mutex;
    std::vector<std::pair<int, std::thread::id>>* freed;
    ~Probe() {
      std::lock_guard lock(*mutex);
      freed->emplace_back(number, std::this_thread::get_id());
    }
  };
  std::mutex mutex;
  std::vector<std::pair<int, std::thread::id>> freed;
  for (int n = 1; n <= 3; ++n)
    BackgroundRelease::of(std::unique_ptr<Probe>(new Probe{n, &mutex, &freed}));
  BackgroundRelease::wait_idle();
  std::lock_guard lock(mutex);
  ASSERT_EQ(freed.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(freed[static_cast<std::size_t>(n - 1)].first, n);
    EXPECT_NE(freed[static_cast<std::size_t>(n - 1)].second, std::this_thread::get_id());
  }
}

// A forked child (a second workstation in the tests) has no worker: what it hands over is
// freed at once, on its own thread, and waiting never hangs.
TEST(BackgroundReleaseTest, AForkedChildFreesAtOnce) {
  BackgroundRelease::of(std::make_unique<int>(1));  // the parent's worker runs
  BackgroundRelease::wait_idle();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct Probe {
      bool* freed;
      ~Probe() { *freed = true; }
    };
    bool freed = false;
    BackgroundRelease::of(std::unique_ptr<Probe>(new Probe{&freed}));
    BackgroundRelease::wait_idle();
    _exit(freed ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ReportControlTest, HeaderAndFooterRowsStayOutOfTheRowList) {
  ReportRecord& total = rpt.FooterRecords().Add();
  total.AddItem();
  total.AddItem(17.5);
  rpt.HeaderRecords().Add().AddItem("SALDO ANTERIOR");
  rpt.Populate();
  EXPECT_EQ(rpt.Rows().Count(), 3);
  ASSERT_EQ(rpt.FooterRows().Count(), 1);
  EXPECT_EQ(rpt.FooterRows().Row(0).Record(), &total);
  EXPECT_EQ(rpt.HeaderRows().Row(0).Record()->Item(0).display_text(), "SALDO ANTERIOR");
}

TEST_F(ReportControlTest, BeforeDrawRowSetsTheLookOfACell) {
  rpt.Populate();
  rpt.BeforeDrawRow = [](ReportRow& row, ReportRecordItem& item, ReportRowMetrics& m) {
    if (item.Index() == 1 && row.Record()->Item(1).Value().to_double() > 5) m.ForeColor = vbRed;
  };
  ReportRow& acme = rpt.Rows().Row(0);
  EXPECT_EQ(rpt.draw_metrics(acme, acme.Record()->Item(1)).ForeColor, vbRed);
  EXPECT_EQ(rpt.draw_metrics(acme, acme.Record()->Item(0)).ForeColor, kDefaultColor);
}

// A grid populated after every change lists what a grid built once from the same records lists:
// appended records (also hidden ones or ones with children), hidden records, child records,
// header and footer rows, a sort or grouping taken away again, a removed footer.
TEST_F(ReportControlTest, PopulateAfterEachChangeListsWhatARebuildLists) {
  auto listing = [&] {
    std::vector<std::string> out;
    for (ReportRow* row : rpt.Rows()) {
      out.push_back(row->GroupRow() ? row->Caption() : row->Record()->Item(0).display_text());
    }
    for (ReportRow* row : rpt.HeaderRows())
      out.push_back("H " + row->Record()->Item(0).display_text());
    for (ReportRow* row : rpt.FooterRows())
      out.push_back("F " + row->Record()->Item(0).display_text());
    return out;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"append", [&] { add("Delta", 1.0); }},
      {"append hidden", [&] { add("Oculto", 2.0).SetVisible(false); }},
      {"append with child",
       [&] { add("Pai", 3.0).Childs().Add().AddItem("Filho").SetCaption("Filho"); }},
      {"hide", [&] { rpt.Records().Record(0).SetVisible(false); }},
      {"show again", [&] { rpt.Records().Record(0).SetVisible(true); }},
      {"child of a built row",
       [&] { rpt.Records().Record(1).Childs().Add().AddItem("Sub").SetCaption("Sub"); }},
      {"header and footer",
       [&] {
         rpt.HeaderRecords().Add().AddItem("SALDO");
         rpt.FooterRecords().Add().AddItem("TOTAL");
       }},
      {"sorted then not",
       [&] {
         rpt.SortOrder().Add(col(1));
         rpt.Populate();
         rpt.SortOrder().DeleteAll();
       }},
      {"grouped then not",
       [&] {
         rpt.GroupsOrder().Add(col(0));
         rpt.Populate();
         rpt.GroupsOrder().DeleteAll();
         add("Eta", 4.0);
       }},
      {"footer removed", [&] { rpt.FooterRecords().DeleteAll(); }},
      {"record removed", [&] { rpt.Records().RemoveAt(1); }},
      {"caption changed while sorted",
       [&] {
         rpt.SortOrder().Add(col(1));
         rpt.Populate();
         rpt.Records().Record(0).Item(0).SetCaption("Novo");
       }},
      {"value changed while sorted", [&] { rpt.Records().Record(0).Item(1).SetValue(99.0); }},
      {"direction turned", [&] { col(1).SetSortAscending(false); }},
  };
  rpt.Populate();
  for (const Step& step : steps) {
    step.change();
    rpt.Populate();
    const std::vector<std::string> populated = listing();
    // A grouping change always rebuilds every row.
    rpt.GroupsOrder().DeleteAll();
    rpt.Populate();
    EXPECT_EQ(populated, listing()) << step.what;
  }
}

TEST_F(ReportControlTest, ABoundChooserIsToldWhenTheGridsColumnsChange) {
  struct Counter : ControlObserver {
    int items = 0;
    void control_changed(Control&, Prop what) override { items += what == Prop::Items ? 1 : 0; }
  } counter;
  Form tool{"frmCampos"};
  FieldChooser chooser{&tool, "fdcCampos"};
  chooser.add_observer(&counter);
  rpt.SetFieldChooser(&chooser);
  const int bound = counter.items;
  col(1).SetVisible(false);  // a layout hides a column while the chooser is open
  EXPECT_GT(counter.items, bound);
  ASSERT_EQ(chooser.available().size(), 1u);
  EXPECT_EQ(chooser.available()[0], &col(1));
  // The user works only in a chooser that is shown.
  EXPECT_THROW(chooser.user_hide_column(col(0)), UserActionError);
  tool.Show();
  chooser.user_hide_column(col(0));
  EXPECT_EQ(chooser.available().size(), 2u);
  chooser.remove_observer(&counter);
}

// The grid's view repaints on a change to a cell it shows: of a record, a child record, a header
// or footer record, each once it has a row. A record still being filled has none to repaint,
// and the Populate that builds its row shows its cells as they are by then.
TEST_F(ReportControlTest, AChangeToAShownCellReachesTheView) {
  struct Counter : ControlObserver {
    int cells = 0;
    void control_changed(Control&, Prop what) override { cells += what == Prop::Cells ? 1 : 0; }
  } counter;
  rpt.add_observer(&counter);
  ReportRecord& child = rpt.Records().Record(0).Childs().Add();
  child.AddItem("filho");
  child.AddItem(1.5);
  ReportRecord& footer = rpt.FooterRecords().Add();
  footer.AddItem("TOTAL");
  rpt.Populate();
  for (ReportRecordItem* item :
       {&rpt.Records().Record(1).Item(1), &child.Item(0), &footer.Item(0)}) {
    const int before = counter.cells;
    item->SetCaption("novo");
    EXPECT_EQ(counter.cells, before + 1);
    item->SetBackColor(0x00FF00);
    EXPECT_EQ(counter.cells, before + 2);
  }
  ReportRecord& late = add("Delta", 1.0);
  late.Item(0).SetCaption("Delta!");
  rpt.Populate();
  EXPECT_EQ(rpt.Rows().Row(rpt.Rows().Count() - 1).Record(), &late);
  EXPECT_EQ(shown().back(), "Delta! 1");
  const int before = counter.cells;
  late.Item(1).SetCaption("um");
  EXPECT_EQ(counter.cells, before + 1);
  rpt.remove_observer(&counter);
}

TEST_F(ReportControlTest, MergedBlocksLastUntilRecordsAreRemoved) {
  rpt.Populate();
  rpt.MergeCells(0, 1, 0, 0);
  rpt.FooterRecords().Add().AddItem("TOTAL");
  rpt.Populate();
  EXPECT_EQ(rpt.merges().size(), 1u);
  rpt.Records().DeleteAll();
  EXPECT_TRUE(rpt.merges().empty());
}

TEST_F(ReportControlTest, EmptyingTheFooterKeepsTheRowsAndTheirSelection) {
  rpt.FooterRecords().Add().AddItem("TOTAL");
  rpt.Populate();
  ReportRow& beta = rpt.Rows().Row(1);
  rpt.user_select(beta);
  rpt.FooterRecords().DeleteAll();
  EXPECT_EQ(rpt.FooterRows().Count(), 0);
  ASSERT_EQ(rpt.Rows().Count(), 3);
  EXPECT_EQ(rpt.FocusedRow(), &beta);
  EXPECT_TRUE(beta.Selected());
}

// A cell finds its record and position from where it lives: records with more cells than the
// grid's columns run into further blocks, and every cell keeps its address, its record and its
// index while more are added. Its look stays whole however it is kept.
TEST_F(ReportControlTest, CellsKeepTheirRecordPlaceAndLookAcrossBlocks) {
  ReportRecord& wide = rpt.Records().Add();
  ReportRecord& other = rpt.Records().Add();
  ReportRecordItem& first = wide.AddItem("primeira");
  for (int i = 1; i < 300; ++i) {
    wide.AddItem(static_cast<double>(i));
    if (i % 7 == 0) other.AddItem(static_cast<double>(-i));
  }
  EXPECT_EQ(&wide.Item(0), &first);
  EXPECT_EQ(first.Value().text_or_empty(), "primeira");
  for (int i = 0; i < wide.ItemCount(); ++i) {
    ReportRecordItem& item = wide.Item(i);
    ASSERT_EQ(item.Index(), i);
    ASSERT_EQ(&item.Record(), &wide);
    if (i > 0) ASSERT_EQ(item.Value().to_double(), i);
  }
  EXPECT_EQ(wide.find_item(300), nullptr);
  EXPECT_EQ(&other.Item(other.ItemCount() - 1).Record(), &other);
  EXPECT_EQ(other.Item(other.ItemCount() - 1).Index(), other.ItemCount() - 1);

  // Colours: unset, ordinary, the largest and the system colours, kept in place or apart.
  for (Color c : {kDefaultColor, Color{0}, RGB(255, 255, 255), Color{0x7FFFFFFF}, Color{0x80000005},
                  Color{-2147483643}, Color{INT32_MIN}, Color{1} << 40}) {
    ReportRecordItem& item = wide.Item(150);
    item.SetForeColor(c);
    item.SetBackColor(-c);
    EXPECT_EQ(item.ForeColor(), c);
    EXPECT_EQ(item.BackColor(), -c);
  }
  ReportRecordItem& cell = wide.Item(200);
  EXPECT_EQ(cell.Icon(), -1);
  EXPECT_EQ(cell.Alignment(), -1);
  EXPECT_TRUE(cell.Editable());
  cell.SetIcon(3);
  cell.SetAlignment(vbRightJustify);
  cell.SetBold(true);
  cell.SetChecked(true);
  cell.SetEditable(false);
  EXPECT_EQ(cell.Icon(), 3);
  EXPECT_EQ(cell.Alignment(), vbRightJustify);
  EXPECT_TRUE(cell.Bold() && cell.Checked() && !cell.Editable() && !cell.HasCheckbox());
  cell.SetBold(false);
  EXPECT_TRUE(!cell.Bold() && cell.Checked());

  // A caption read by reference follows its cell, set or cleared.
  EXPECT_EQ(cell.Caption(), "");
  EXPECT_EQ(cell.display_text(), "200");
  cell.SetCaption("duzentos");
  const std::string& caption = cell.Caption();
  cell.SetCaption("");
  EXPECT_EQ(caption, "");
  EXPECT_EQ(cell.display_text(), "200");
  cell.SetCaption("outro");
  EXPECT_EQ(caption, "outro");
}

}  // namespace
}  // namespace ui
