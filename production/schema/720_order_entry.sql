-- The production order form: when an order was created, the finished share of a programming,
-- the non-conformity of a quality report, and the estimated lead time kept with the two
-- decimals the form writes on an update.
ALTER TABLE Production_Order
  ADD COLUMN IF NOT EXISTS pror_data_criacao timestamp DEFAULT GETDATE();
ALTER TABLE Production_Order ALTER COLUMN pror_lead_time_previsto TYPE numeric(19,2);
ALTER TABLE Production_Order_Moviment
  ADD COLUMN IF NOT EXISTS prom_perc_produto_acabado numeric(19,4) DEFAULT 0;
ALTER TABLE RQD ADD COLUMN IF NOT EXISTS rrqd_ncon_fkey citext;
CREATE INDEX IF NOT EXISTS production_order_number ON Production_Order (btrim(pror_docu_numb::text));
ALTER TABLE Production_Order_Type
  ADD COLUMN IF NOT EXISTS poty_habilitar_quarentena smallint DEFAULT 0;

-- The right to delete programmings and cancel shipping lists belongs to the production order
-- form under the production menu.
UPDATE VOQ_Function_Security SET fuse_form_name = 'frmOP', fuse_menu = 'mnuProdMaint'
WHERE fuse_function_name = 'PODE EXCLUIR PROGRAMAÇÃO DE PRODUÇÃO';
ALTER TABLE Production_Order_Status ADD COLUMN IF NOT EXISTS post_color bigint;

-- The two registers' tables, as the record forms' code reservation knows them.
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Production_Order_Type', 'poty', 3, 'Tipos de Ordem de Produção', 0),
  ('Production_Order_Status', 'post', 3, 'Status de Ordem de Produção', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;

-- The warehouses an order type suggests for a new order.
ALTER TABLE Production_Order_Type
  ADD COLUMN IF NOT EXISTS poty_sugerir_almx_mp citext,
  ADD COLUMN IF NOT EXISTS poty_sugerir_almx_wip citext,
  ADD COLUMN IF NOT EXISTS poty_sugerir_almx_pa citext;

-- A separation record of a component line: the quantity separated and when.
ALTER TABLE Production_Order_Moviment_Separation_Log
  ADD COLUMN IF NOT EXISTS prsl_separado numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prsl_regi_date timestamp;

-- What the order form lists of the quality reports raised on a programming.
ALTER TABLE RQD
  ADD COLUMN IF NOT EXISTS rrqd_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS rrqd_problema_detectado citext,
  ADD COLUMN IF NOT EXISTS rrqd_abertura_empl_fkey citext;
ALTER TABLE RQD_Disposicao
  ADD COLUMN IF NOT EXISTS rqdd_sequencia_retrabalho integer,
  ADD COLUMN IF NOT EXISTS rqdd_almx_saida_fkey citext,
  ADD COLUMN IF NOT EXISTS rqdd_moty_saida_fkey citext;

-- The technicians the labour lines of an order name; kept by the shop-floor registers.
CREATE TABLE IF NOT EXISTS Techinical (
  tecn_pkey citext PRIMARY KEY,
  tecn_desc citext
);

-- The highest code of the two registers is read from the end of these indexes.
CREATE INDEX IF NOT EXISTS production_order_type_code
  ON Production_Order_Type (voq_digit_number(right(poty_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS production_order_status_code
  ON Production_Order_Status (voq_digit_number(right(post_pkey::text, 3)));
