// clsOP_Opcoes: the options a production order made for a sales-order item receives (notes,
// inspection, drawing, technical competence). A record of public fields and no logic; a new
// one does not apply to every remaining item.
#pragma once

#include <string>

namespace production {

struct clsOP_Opcoes {
  bool Aplicar_Para_Todos = false;  // the same answers serve every remaining item
  std::string Observacoes;
  bool Inspecao = false;
  std::string Inspecao_Observacoes;
  std::string Inspecao_Tipo;
  std::string Desenho;
  bool Desenho_Aprovacao_Cliente = false;
  bool RQT = false;  // "Requer Qualificação Técnica", kept as pror_rqt
};

}  // namespace production
