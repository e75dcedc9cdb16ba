// A pending dialog for tests: it records the descriptions of the items a pending check lists
// and closes without authorising anything.
#pragma once

#include <string>
#include <vector>

#include "security/pending/Pendencia.h"
#include "security/pending/PendingDialog.h"

namespace security_test {

class ListedItems : public PendingDialog {
 public:
  explicit ListedItems(std::vector<std::string>& out) : out_(out) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia& item) override { out_.push_back(item.Descricao); }
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override {}
  bool Autorizado() const override { return false; }
  void set_Autorizado(bool) override {}
  std::string ValidateUserPkey() const override { return {}; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  std::vector<std::string>& out_;
};

}  // namespace security_test
