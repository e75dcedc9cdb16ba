// Cls_Trevandolio: the session object of the running program. It holds what the session read
// at start-up and answers the questions every area asks of the session. So far: the allowed
// posting periods — the finance module's period (row "FINANCEIRO" of `Periodos_Permitidos`,
// read by Atualizar_Periodos and kept until read again) and the lock date of a bank account.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vb/datetime.h"

// The posting-period dialog (`frmPeriodo_Lancamento`), built by the area that owns the form
// and registered with Cls_Trevandolio::set_posting_period_dialog at start-up.
class PostingPeriodDialog {
 public:
  virtual ~PostingPeriodDialog() = default;
  // Chooses the module in the dialog's module list, by its caption ("Financeiro").
  virtual void select_module(std::string_view caption) = 0;
  // Shows the dialog modally; returns when it closes.
  virtual void show_modal() = 0;
  // Unloads the dialog's form.
  virtual void unload() = 0;
};

// Makes a freshly loaded dialog.
using PostingPeriodDialogFactory = std::function<std::unique_ptr<PostingPeriodDialog>()>;

class Cls_Trevandolio {
 public:
  // Module numbers of the posting periods.
  enum Modulo : int { kModuloFinanceiro = 0 };

  // True when `Modulo` is the finance module and `dData` (date and time) lies in its allowed
  // period, both bounds included; False for any other module.
  bool Eh_Periodo_Permitido(int Modulo, vb::DateTime dData) const;

  // True when `dData` falls after the lock day of the bank account (`Bank_Account`
  // `bacc_data_conciliacao`, closed up to 23:59:59 of that day); an account without a lock
  // day, or not found, lets every date pass. Read on the global connection.
  bool Eh_Periodo_Permitido_ContaCorrente(std::string_view sBacc_Pkey, vb::DateTime dData) const;

  // "Período Permitido: dd/MM/yyyy a dd/MM/yyyy" for the finance module; empty for any other.
  std::string Pegar_Texto_Periodo_Permitido(int Modulo) const;

  // Opens the posting-period dialog anew (with "Financeiro" chosen for the finance module),
  // modally, unloads it when it closes and reads the periods again, as the dialog may have
  // changed them. Does nothing when no dialog is registered.
  void Alterar_Periodo_Permitido(int Modulo);

  // Reads the allowed periods from `Periodos_Permitidos` on the global connection: the bounds
  // of the row whose `perpr_id` is "FINANCEIRO" (any letter case). Without that row the
  // finance period is empty (the zero date for both bounds), so no finance date is allowed.
  void Atualizar_Periodos();

  vb::DateTime Financeiro_Periodo_Inicial() const { return financeiro_inicio_; }
  vb::DateTime Financeiro_Periodo_Final() const { return financeiro_fim_; }

  // The dialog Alterar_Periodo_Permitido opens; an empty factory unregisters it.
  static void set_posting_period_dialog(PostingPeriodDialogFactory factory);

 private:
  vb::DateTime financeiro_inicio_;
  vb::DateTime financeiro_fim_;
};
