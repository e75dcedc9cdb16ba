// Cls_Sell_Order_Budget: the sales budget (quote) as a business object. A caller sets the header
// members, adds item, installment and participant records and calls Save, which writes the
// whole budget in one transaction: a new budget takes the branch's next number under the
// branch's numbering lock (reservations of other workstations passed over), stored items are
// updated in place by key (their converted quantities and links kept), and the first
// follow-up row is written with the default position. The operations on a stored budget
// (customer, branch, position, fiscal summary) take its key and check the user's right first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/datetime.h"
#include "sales/sell_orders/sell_order_records.h"

// One budget line. `Pkey` names the stored row; a line with a key that names no row yet is
// inserted under that key.
class Cls_Sell_Order_Budget_Item {
 public:
  std::string Pkey, Pkey_Sugerida, Fkey;
  int Orde = 0;
  std::string Prod_Fkey, Seri_Numb;
  double Qty = 0, Comprimento = 0, Largura = 0, Qty_Total = 0;
  double Orig_Pric = 0, Unit_Pric = 0, Perc_IPI = 0, Perc_ICMS = 0, Perc_Icms_Base = 0;
  std::string Prod_Desc, Prod_Desc_Tecn_Pt, Prod_Desc_Tecn_En, Prod_Desc_Tecn_Es, Prod_Alia,
      Prod_Unit, Prod_Bar__Code;
  // The ICMS tax situation: the goods' origin (its first digit) and the rest of the code.
  std::string Prod_Trib_Situ_A, Prod_Trib_Situ;
  double Prod_Sell_Price = 0;
  vb::DateTime Deli_Date = sales::no_date();  // none while no date is set
  int Deli_Days = 0;
  std::string Cust_Invo, Numero_Item_PC;
  int Pric_List = 0;
  std::string Prbc_Fkey, Prbm_Fkey;
  std::string Memo, Memo_Embalagem;
  // Commission base (share of the line value, percent) and rate of sellers 1 to 4.
  double Base_Comissao = 0, Base_Comissao_V2 = 0, Base_Comissao_V3 = 0, Base_Comissao_V4 = 0;
  double Comissao_1 = 0, Comissao_2 = 0, Comissao_3 = 0, Comissao_4 = 0;
  double Fator_Liquidez = 0;
  std::string Tipo;
  double Preco_Moeda_Estrangeira = 0, Preco_Moeda_Estrangeira_Orig = 0, Cotacao_Moeda = 0;
  std::string Acompanhamento;
  std::string Almx_Pkey;
  double Perc_IVA = 0, ICMS_Valor_Base_ST = 0, ICMS_Valor_ST = 0;
  int Criticidade = 0;
  std::string Explosao_Pai_Prod_Fkey, Explosao_Chave;
  double Explosao_Pai_Qtde = 0;
  // Sellers 2 to 4 of the line with their shares, percent.
  std::string Sell_2_Pkey;
  double Sell_2_Participacao = 0;
  std::string Sell_3_Pkey;
  double Sell_3_Participacao = 0;
  std::string Sell_4_Pkey;
  double Sell_4_Participacao = 0;
  double Joke_Numeric[20] = {};
  double Pre_Preco_Lista = 0;
  std::string Projeto_ID;
};

// A revision request: the number the new revision takes, and the key it got.
class Cls_Sell_Order_Budget_Rev {
 public:
  std::string Pkey_Revised;
  std::string Docu_Number_To_Force;
};

class Cls_Sell_Order_Budget {
 public:
  // --- header members (columns of Sell_Order_Budget) ---
  std::string Pkey;  // empty for a new budget; holds the key after a save
  // The save count (`sebu_edit_stamp`) the stored budget had when it was opened: its save is
  // refused when another save came in between. Empty: not checked. After a save it holds the
  // budget's new count.
  std::optional<std::int64_t> Edit_Stamp;
  // The budget's lines may go out with the sign turned (below zero, never zero): the entry
  // form that sets it decides which.
  bool Negative_Lines = false;
  std::string Docu_numb, Seri, Filial, Cust_Fkey, Cupo_Fkey, Moty_Fkey, Sell_Fkey, Sell2_Fkey,
      Tall_Fkey, Carr_Fkey, Carr_Paid, Cafl_Fkey, Orca_Refe, Nome_Pgto, Validade, Memo, Memo_Icms,
      Memo_IPI, Memo_Interno, Prazo_Entrega, Embalagem, Garantia, Contato_Cliente, Cana_Pkey,
      Sopo_Fkey, Ptran_Id, Redespacho_Carr_Fkey, Pobe_Pkey;
  std::string Sell3_Fkey, Sell4_Fkey, Carr_Docu_01, Carr_Docu_02, Mone_Fkey;
  double Sell_1_comissao_perc = 0, Sell_2_comissao_perc = 0, Sell_3_comissao_perc = 0,
         Sell_4_comissao_perc = 0, Carr_Estrangeiro_Valo = 0, Desp_Acess_Estrangeiro_Valo = 0;
  // "NULL" stands for "take the customer's delivery address".
  std::string Cust_deli_adrr = "NULL", Cust_deli_numb = "NULL", Cust_deli_comp = "NULL",
              Cust_deli_zip = "NULL", Cust_deli_neib = "NULL", Cust_deli_city = "NULL",
              Cust_deli_stat = "NULL", Cust_deli_coun = "NULL";
  std::string Carr_Placa, Carr_Placa_UF, Carr_Adrr, Carr_Numb, Carr_Comp, Carr_Neib, Carr_Zip,
      Carr_City, Carr_Stat, Carr_Espe, Carr_Marc, Carr_Nume, Carr_Memo;
  double Carr_Qty = 0, Carr_Peso_Brut = 0, Carr_Peso_Liqu = 0;
  long Stat = 0;
  vb::DateTime Regi_Date;
  vb::DateTime Data_Solicitacao = sales::no_date();
  double Valu = 0, Disc_Valo = 0, Disc_Perc = 0, Carr_Valo = 0, Seguro_Valo = 0,
         Desp_Acess_Valo = 0;
  bool Print_ICMS_Incluso = false, Print_IPI_Incluso = false;
  // The sellers' participations and the commission issuer with its percentage; written only
  // when given (the stored values are kept otherwise).
  std::optional<double> Sell_1_participacao_perc, Sell_2_participacao_perc;
  std::optional<std::string> Emitente_Comissao_Cust_Fkey;
  double Emitente_Comissao_Percentual = 0;

  // --- collections, in the order added ---
  std::vector<Cls_Sell_Order_Budget_Item> lines;
  std::vector<Cls_Sell_Account> installments;
  std::vector<Cls_Sell_Participante> participants;
  // Provisional compositions of lines removed since the last save, deleted with this one.
  std::vector<std::string> removed_compositions;

  // The caller's own rows of the budget (an installation's tables), written inside the save's
  // transaction once the budget is, with its key: a failure there undoes the whole save.
  std::function<void(const std::string& key)> Also_Save;

  bool AddItem(const Cls_Sell_Order_Budget_Item& item);
  bool AddAccount(const Cls_Sell_Account& account);
  bool AddParticipante(const Cls_Sell_Participante& participant);

  // Writes the budget (see the file comment). With `objRevision` the stored budget `Pkey` is
  // kept and a new budget numbered `Docu_Number_To_Force` is inserted as its next revision.
  // False, with a message shown and nothing written, when the budget has no customer or an
  // item's product is inactive; warnings are shown after the commit. An error rolls the whole
  // save back and reaches the caller.
  bool Save(std::string_view sOwner_Cuse_Fkey = {},
            Cls_Sell_Order_Budget_Rev* objRevision = nullptr, bool bForceRegiTime = false);

  // --- operations on a stored budget ---
  // Each asks for the release of its function right first; false when it was not given.
  bool Alterar_Cliente(const std::string& sSebu_Pkey, const std::string& sCust_Pkey);
  bool Alterar_Filial(const std::string& sSebu_Pkey, const std::string& sFilial);
  // Moves the budget to the position and records the move with its next action and memo;
  // refuses a position the user may not choose. Returns the history row's key, empty when
  // refused.
  struct PositionMove {
    std::string position, memo, email, phone;
    std::string competitor_id, loss_reason_id;  // "" for none
    vb::DateTime next_action;                   // none when not after 1900
  };
  std::string AddPosition(const std::string& sSebu_Pkey, const PositionMove& move);
  // The NCM codes of the budget's items with the item numbers under each.
  std::string Get_Class_Fiscal_Resume(const std::string& sSebu_Pkey);
  std::string Duplicate_Budget(const std::string&) { return {}; }

  // What the last Save warned about (also shown to the user).
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  void Preencher_Endereco_Entrega();

  std::vector<std::string> warnings_;
};
