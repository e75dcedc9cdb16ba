// Cls_OP_Appointments: the values of one production appointment (shop-floor work on a
// schedule), inserted by Adicionar; Delete removes an appointment with its time periods and
// attribute values. Statements run in the caller's transaction, if any.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace production {

class Cls_OP_Appointments {
 public:
  double Prmd_qtde_parcial_deixada = 0;
  double Prmd_qtde_parcial_continuada = 0;
  std::string Prmd_qtde_parcial_usada_em_prmd_fkey;
  double Prmd_tempo_retrabalho = 0;
  int Prmd_sequencia = 0;
  double Prmd_tempo_nao_produtivo = 0;
  std::string Prmd_id;
  bool Prmd_concluido = false;

  bool Delete(const std::string& sPrmd_Pkey);
  void getMedia_Apontamentos(const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&, const std::string&) {}
  void Prom_Pkey(std::string v) { prom_pkey_ = std::move(v); }
  // Inserts the appointment; its new key comes back in sRET_Prmd_Pkey.
  bool Adicionar(std::string& sRET_Prmd_Pkey);
  void Qtde(double v) { qtde_ = v; }
  void Tcpr_Pkey(std::string v) { tcpr_pkey_ = std::move(v); }
  void Ouqu_Pkey(std::string v) { ouqu_pkey_ = std::move(v); }
  void Oper_Pkey(std::string v) { oper_pkey_ = std::move(v); }
  void Tempo_Producao_Padrao(double v) { tempo_padrao_ = v; }
  void Tempo_Producao(double v) { tempo_ = v; }
  void Tempo_Setup(double v) { setup_ = v; }
  void Prod_Pkey(std::string v) { prod_pkey_ = std::move(v); }
  void Apon_Date(vb::DateTime v) { apon_date_ = v; }
  void Oper_Code(int v) { oper_code_ = v; }

 private:
  std::string prom_pkey_, tcpr_pkey_, ouqu_pkey_, oper_pkey_, prod_pkey_;
  double qtde_ = 0, tempo_padrao_ = 0, tempo_ = 0, setup_ = 0;
  vb::DateTime apon_date_;
  int oper_code_ = 0;
};

}  // namespace production
