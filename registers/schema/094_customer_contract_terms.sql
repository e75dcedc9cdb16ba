-- The terms of a customer's service contract and the quantity and unit price of its products.
ALTER TABLE Customer_Contract
  ADD COLUMN IF NOT EXISTS cuct_vigencia_fim timestamp,
  ADD COLUMN IF NOT EXISTS cuct_tempo_deslocamento numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuct_tempo_deslocamento_memo citext,
  ADD COLUMN IF NOT EXISTS cuct_tempo_minimo_atendimento numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuct_tempo_minimo_atendimento_memo citext,
  ADD COLUMN IF NOT EXISTS cuct_horas_franquia_mensal numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuct_custo_hora_adicional numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuct_turn_fkey citext,
  ADD COLUMN IF NOT EXISTS cuct_perc_adicional_fora_expediente numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuct_perc_adicional_fora_expediente_memo citext,
  ADD COLUMN IF NOT EXISTS cuct_tempo_fora_expediente_tolerancia numeric(19, 4) DEFAULT 0;

ALTER TABLE Customer_Contract_Product
  ADD COLUMN IF NOT EXISTS cctp_qtde numeric(19, 4) CHECK (cctp_qtde > 0),
  ADD COLUMN IF NOT EXISTS cctp_unitario numeric(19, 4) CHECK (cctp_unitario > 0);
