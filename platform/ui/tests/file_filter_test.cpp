#include "platform/ui/file_filter.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kExport =
    "PDF (*.pdf)|*.pdf|RTF (*.rtf)|*.rtf|Word (*.doc)|*.doc|Excel (*.xlsx)|*.xls;*.xlsx|"
    "Todos (*.*)|*.*";

TEST(FileFilter, TheChosenTypeGivesTheSavedNameItsExtension) {
  struct Case {
    int chosen;
    std::string typed;
    std::string saved;
  };
  const Case cases[] = {
      {4, "/tmp/rel", "/tmp/rel.xls"},                  // bare name: the type's first extension
      {4, "/tmp/rel.XLSX", "/tmp/rel.XLSX"},            // already one of the type's
      {4, "/tmp/rel.pdf", "/tmp/rel.xls"},              // another listed type's replaced
      {1, "/tmp/vendas.2026", "/tmp/vendas.2026.pdf"},  // an unlisted ending kept, type appended
      {1, "/tmp/a.b/rel", "/tmp/a.b/rel.pdf"},          // a dot in a folder is no extension
      {5, "/tmp/rel.pdf", "/tmp/rel.pdf"},              // "all files" keeps what was typed
      {9, "/tmp/rel", "/tmp/rel"},                      // no such entry
      {0, "/tmp/rel", "/tmp/rel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::name_for_filter(kExport, c.chosen, c.typed), c.saved) << c.typed;
  }
}

}  // namespace
