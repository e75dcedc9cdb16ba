-- The production registers: operations and activities in their dotted classification tree,
-- the products whose lot consumption is collected at an operation, the default values of an
-- operation's custom fields, the company's equipment with its operators, activities and shifts,
-- the operators with their activities, and the critical route steps of each product.

-- Operations and activities (the table was opened by the product area with the columns it
-- reads). The classification and the sequence number are unique, so two workstations adding
-- under the same parent never share one.
ALTER TABLE Operations_And_Activities ALTER COLUMN oper_pkey SET DEFAULT NEWID();
ALTER TABLE Operations_And_Activities
  ADD COLUMN IF NOT EXISTS oper_id integer,
  ADD COLUMN IF NOT EXISTS oper_classification citext,
  ADD COLUMN IF NOT EXISTS oper_desc citext,
  ADD COLUMN IF NOT EXISTS oper_memo citext,
  ADD COLUMN IF NOT EXISTS oper_analitic smallint DEFAULT 1,
  ADD COLUMN IF NOT EXISTS oper_coletor smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_operacao_nao_produtiva smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_bloqueio smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_op_retrabalho smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_ignorar_copia smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_apontamento_livre smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_info_lotes smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_tempo_minimo_anterior numeric(19,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_consulta_externa_url citext,
  ADD COLUMN IF NOT EXISTS oper_inativo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_restringe_conclusao_op smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS oper_auto_picking smallint DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS operations_and_activities_classification
  ON Operations_And_Activities (oper_classification) WHERE oper_classification IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS operations_and_activities_id
  ON Operations_And_Activities (oper_id) WHERE oper_id IS NOT NULL;

-- A product's lot consumption is collected at one operation at most.
CREATE TABLE Operations_and_Activities_Product (
  operp_oper_fkey citext NOT NULL,
  operp_prod_fkey citext NOT NULL
);
CREATE UNIQUE INDEX operations_and_activities_product_product
  ON Operations_and_Activities_Product (operp_prod_fkey);
CREATE INDEX operations_and_activities_product_operation
  ON Operations_and_Activities_Product (operp_oper_fkey);

-- The values offered for a text field of an operation's dictionary.
CREATE TABLE Custom_Attributes_Defaults (
  cadf_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cadf_cttr_fkey citext NOT NULL,
  cadf_value citext
);
CREATE INDEX custom_attributes_defaults_field ON Custom_Attributes_Defaults (cadf_cttr_fkey);

-- The values the shop-floor collector gathered (the table was opened by the appointments).
ALTER TABLE Custom_Attributes_Values
  ADD COLUMN IF NOT EXISTS catv_cttr_fkey citext,
  ADD COLUMN IF NOT EXISTS catv_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS catv_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS catv_value_string citext,
  ADD COLUMN IF NOT EXISTS catv_value_numeric numeric(28,8),
  ADD COLUMN IF NOT EXISTS catv_value_datetime timestamp,
  ADD COLUMN IF NOT EXISTS catv_value_boolean smallint;
CREATE INDEX IF NOT EXISTS custom_attributes_values_field ON Custom_Attributes_Values (catv_cttr_fkey);

-- The company's equipment and resources: key = company code + the four-character code.
CREATE TABLE Our_Equipments (
  ouqu_pkey citext PRIMARY KEY,
  ouqu_ente citext,
  ouqu_code citext,
  ouqu_desc citext,
  ouqu_memo citext,
  ouqu_custo_hora numeric(19,2) DEFAULT 0,
  ouqu_tripulacao numeric(19,2) DEFAULT 0,
  ouqu_inativo smallint DEFAULT 0
);
CREATE TABLE Our_Equipments_Techinical_Production (
  outc_pkey citext PRIMARY KEY DEFAULT NEWID(),
  outc_ouqu_fkey citext NOT NULL,
  outc_tcpr_fkey citext NOT NULL,
  outc_default smallint DEFAULT 0
);
CREATE INDEX our_equipments_techinical_production_equipment
  ON Our_Equipments_Techinical_Production (outc_ouqu_fkey);
CREATE INDEX our_equipments_techinical_production_operator
  ON Our_Equipments_Techinical_Production (outc_tcpr_fkey);
CREATE TABLE Our_Equipments_Activities (
  ouop_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ouop_ouqu_fkey citext NOT NULL,
  ouop_oper_fkey citext NOT NULL
);
CREATE INDEX our_equipments_activities_equipment ON Our_Equipments_Activities (ouop_ouqu_fkey);
CREATE TABLE Our_Equipments_Turnos (
  outu_ouqu_fkey citext NOT NULL,
  outu_turn_fkey citext NOT NULL
);
CREATE INDEX our_equipments_turnos_equipment ON Our_Equipments_Turnos (outu_ouqu_fkey);

-- Shop-floor operators and service technicians: key = the employee's key.
CREATE TABLE Techinical_Production (
  tcpr_pkey citext PRIMARY KEY,
  tcpr_alia citext,
  tcpr_chave citext,
  tcpr_os_apontamento smallint DEFAULT 0,
  tcpr_os_conferencia smallint DEFAULT 0,
  tcpr_osst_fkey citext,
  tcpr_dist_fkey citext,
  tcpr_expo_date timestamp
);
CREATE TABLE Techinical_Production_Activities (
  tpop_pkey citext PRIMARY KEY DEFAULT NEWID(),
  tpop_tcpr_fkey citext NOT NULL,
  tpop_oper_fkey citext NOT NULL
);
CREATE INDEX techinical_production_activities_operator
  ON Techinical_Production_Activities (tpop_tcpr_fkey);

-- The equipment register takes its next free code from the table information register.
-- The operators take the employee's key, so they are not numbered.
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Our_Equipments', 'ouqu', 4, 'Nossos Equipamentos e Recursos', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
CREATE INDEX our_equipments_code_number
  ON Our_Equipments (lower(ouqu_ente::text), voq_digit_number(right(ouqu_pkey::text, 4)));

-- Critical route steps: a product's own route (no master) or the route of a component inside a
-- master product, with the composition or technical-sheet item that puts it there.
CREATE TABLE Process_Flow (
  prfl_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prfl_master_prod_fkey citext,
  prfl_child_prod_fkey citext NOT NULL,
  prfl_regi_date timestamp,
  prfl_prmi_fkey citext,
  prfl_prit_fkey citext,
  prfl_oper_code integer,
  prfl_oper_fkey citext,
  prfl_ouqu_fkey citext,
  prfl_ouqu_alter_1_fkey citext,
  prfl_ouqu_alter_2_fkey citext,
  prfl_ouqu_alter_3_fkey citext,
  prfl_ouqu_alter_4_fkey citext,
  prfl_ouqu_alter_5_fkey citext,
  prfl_tempo_padrao numeric(19,4) DEFAULT 0,
  prfl_tempo_padrao_alter_1 numeric(19,4) DEFAULT 0,
  prfl_tempo_padrao_alter_2 numeric(19,4) DEFAULT 0,
  prfl_tempo_padrao_alter_3 numeric(19,4) DEFAULT 0,
  prfl_tempo_padrao_alter_4 numeric(19,4) DEFAULT 0,
  prfl_tempo_padrao_alter_5 numeric(19,4) DEFAULT 0,
  prfl_orientacao_fabricacao text,
  prfl_grupo citext,
  prfl_tempo_padrao_setup numeric(19,4) DEFAULT 0,
  prfl_tempo_ociosidade numeric(19,4) DEFAULT 0,
  prfl_ignorar_centro_trabalho smallint DEFAULT 0,
  prfl_upda_cuse_fkey citext,
  prfl_upda_date timestamp
);
CREATE INDEX process_flow_route ON Process_Flow (prfl_child_prod_fkey, prfl_master_prod_fkey);
CREATE INDEX process_flow_master ON Process_Flow (prfl_master_prod_fkey);
CREATE INDEX process_flow_operation ON Process_Flow (prfl_oper_fkey);
