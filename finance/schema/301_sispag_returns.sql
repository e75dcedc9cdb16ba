-- The SISPAG returns: the bank's occurrence codes (filled outside the system) and what each
-- return row keeps of the payment it answers, the bank's occurrence included.
CREATE TABLE SISPAG_Codigo_Retorno (
  sisrt_codigo citext PRIMARY KEY,
  sisrt_descricao citext
);
ALTER TABLE Account_ToPay_Sispag_Remessa
  ADD COLUMN IF NOT EXISTS tpspr_codigo_lote integer,
  ADD COLUMN IF NOT EXISTS tpspr_cnstp_id integer,
  ADD COLUMN IF NOT EXISTS tpspr_cnsfp_id integer,
  ADD COLUMN IF NOT EXISTS tpspr_data_pagamento_agendado timestamp,
  ADD COLUMN IF NOT EXISTS tpspr_valor_titulo numeric(19,4),
  ADD COLUMN IF NOT EXISTS tpspr_valor_descontos numeric(19,4),
  ADD COLUMN IF NOT EXISTS tpspr_valor_acrescimos numeric(19,4),
  ADD COLUMN IF NOT EXISTS tpspr_valor_pagamento numeric(19,4),
  ADD COLUMN IF NOT EXISTS tpspr_ocorrencia citext;

