-- The sales flow screen: the budget shares of shared budgets, the work table of the orders
-- available for delivery, and the columns its lists read.
CREATE TABLE IF NOT EXISTS QUENDA_Sell_Order_Budget_Seller (
  asobsl_pkey citext PRIMARY KEY DEFAULT NEWID(),
  asobsl_sebu_fkey citext NOT NULL,
  asobsl_sell_fkey citext NOT NULL,
  asobsl_participacao_perc numeric(19,6) NOT NULL DEFAULT 0,  -- share of the value, a fraction
  asobsl_divisao_perc numeric(19,4) NOT NULL DEFAULT 0        -- the split in percent
);
CREATE INDEX IF NOT EXISTS quenda_sell_order_budget_seller_sebu
  ON QUENDA_Sell_Order_Budget_Seller (asobsl_sebu_fkey);

CREATE TABLE IF NOT EXISTS Report_Quenda_Disp_Entrega (
  rard_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rard_site citext,
  rard_vivi_fkey citext NOT NULL,
  rard_seli_fkey citext NOT NULL,
  rard_prod_fkey citext,
  rard_buyo_fkey citext,
  rard_buoi_fkey citext,
  rard_fiin_fkey citext,
  rard_fiou_fkey citext,
  rard_count_eventos_pc integer NOT NULL DEFAULT 0,
  rard_count_eventos_pv integer NOT NULL DEFAULT 0,
  rard_qtde_recebida numeric(19,4) NOT NULL DEFAULT 0,
  rard_data_entrega timestamp,
  rard_saida_ass_fornec smallint NOT NULL DEFAULT 0
);

ALTER TABLE Sell_Order ADD COLUMN IF NOT EXISTS vivi_confirmacao_data timestamp;
ALTER TABLE Sell_Order_Budget ADD COLUMN IF NOT EXISTS sebu_data_fat_programado timestamp;
ALTER TABLE Sell_Order_Budget_Iten ADD COLUMN IF NOT EXISTS sebi_criticidade integer DEFAULT 0;

CREATE INDEX IF NOT EXISTS sell_order_budget_history_sebu_date
  ON Sell_Order_Budget_History (sbpo_sebu_fkey, sbpo_regi_date);
