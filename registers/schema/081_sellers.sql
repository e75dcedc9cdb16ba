-- Sellers: the employee's key is the seller's key. The lines of business of a seller are one
-- row each, never twice the same. The discount brackets turn a sale's average discount into its
-- commission base; no screen writes them.
ALTER TABLE seller
  ADD COLUMN IF NOT EXISTS sell_alia citext,
  ADD COLUMN IF NOT EXISTS sell_type citext,
  ADD COLUMN IF NOT EXISTS sell_grupo citext,
  ADD COLUMN IF NOT EXISTS sell_rate numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_max__disc_rate numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_comi_rece smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_inativo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_metas smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_orc smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_pv smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_fat smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_balcao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_balcao_venda_livre smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_free_clientes_visita smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_1 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_2 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_3 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_markup numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_1 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_2 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_3 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_4 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_5 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_6 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_7 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_8 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_9 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_10 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_11 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_meta_mes_12 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sell_filtro_dias_orc integer DEFAULT -1,
  ADD COLUMN IF NOT EXISTS sell_filtro_dias_pv integer DEFAULT -1,
  ADD COLUMN IF NOT EXISTS sell_restricao_fluxo_tsql citext,
  ADD COLUMN IF NOT EXISTS sell_pronto_fone citext,
  ADD COLUMN IF NOT EXISTS sell_expo_date timestamp;

CREATE TABLE IF NOT EXISTS Seller_Ramo (
  sera_pkey citext PRIMARY KEY DEFAULT NEWID(),
  sera_sell_fkey citext NOT NULL,
  sera_ramo_fkey citext NOT NULL,
  UNIQUE (sera_sell_fkey, sera_ramo_fkey)
);

CREATE TABLE IF NOT EXISTS Comission_Table_Discount (
  ctds_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ctds_discount_perc numeric(19, 4),
  ctds_comission_base_perc numeric(19, 4)
);

-- The seller list the report reads: the code is the employee's, the name the employee's name.
CREATE OR REPLACE VIEW vw_seller AS
  SELECT s.sell_pkey, right(s.sell_pkey::text, 7)::citext AS sell_code,
         e.empl_desc AS sell_desc, s.sell_alia, s.sell_type, s.sell_grupo, s.sell_rate,
         s.sell_max__disc_rate, s.sell_inativo
  FROM seller s LEFT JOIN Employee e ON e.empl_pkey = s.sell_pkey;

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Seller', 'sell', 7, 'Vendedores', 1)
ON CONFLICT (tabi_pkey) DO NOTHING;
