// Access keys kept unique within a window or a menu: own keys win in order, the others move to
// a free initial or letter, and "&&" stays a plain "&".
#include "platform/ui/access_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Captions = std::vector<std::string>;

TEST(AccessKeysTest, EachCaptionGetsAKeyNoOtherHolds) {
  struct Case {
    const char* name;
    Captions in;
    Captions out;
  } cases[] = {
      {"own keys kept", {"&Salvar", "Sai&r", "&Novo"}, {"&Salvar", "Sai&r", "&Novo"}},
      {"the later of two moves to a free initial",
       {"&Salvar", "&Sequencial (Próximo)"},
       {"&Salvar", "Sequencial (&Próximo)"}},
      {"captions without a key get one",
       {"&Editar", "Enviar e-mail", "Retornar"},
       {"&Editar", "Enviar e-&mail", "&Retornar"}},
      {"then any free letter", {"&A", "&B", "AB"}, {"&A", "&B", "AB"}},
      {"&& is a plain ampersand",
       {"&Salvar && Sair", "Salvar && Sair"},
       {"&Salvar && Sair", "S&alvar && Sair"}},
      {"no letters, no key", {"|<", "...", "&<"}, {"|<", "...", "<"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::unique_access_keys(c.in), c.out);
  }
  EXPECT_EQ(ui::access_key("Sai&r"), U'R');
  EXPECT_EQ(ui::access_key("Salvar && Sair"), 0u);
}

}  // namespace
