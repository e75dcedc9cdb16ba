// A supervisor's answer to the pending authorisation dialog, for the stock tests: granted or
// refused, by the user given.
#pragma once

#include <string>

#include "security/pending/PendingDialog.h"

namespace stock::test {

class PendingRelease : public PendingDialog {
 public:
  explicit PendingRelease(bool granted, std::string releasing_user = "0000000001")
      : granted_(granted), user_(std::move(releasing_user)) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia&) override {}
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override {}
  bool Autorizado() const override { return granted_; }
  void set_Autorizado(bool granted) override { granted_ = granted; }
  std::string ValidateUserPkey() const override { return user_; }
  void set_ValidateUserPkey(const std::string& user) override { user_ = user; }
  void unload() override {}

 private:
  bool granted_;
  std::string user_;
};

}  // namespace stock::test
