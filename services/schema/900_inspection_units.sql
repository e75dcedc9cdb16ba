-- The identification of the withdrawn units: what the workshop records of each extinguisher,
-- cylinder and hose (identity, design, readings, result and due dates), the checks ticked for
-- it, and the registers the panels choose from (agents, technical standards, project codes,
-- the verification checks and the profiles that tick them by default).
ALTER TABLE OS_Itens_Retirada_Detail
  ADD COLUMN IF NOT EXISTS osrs_aprovado smallint,
  ADD COLUMN IF NOT EXISTS osrs_cilin_carga smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cilin_pintura smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cilin_ensaio_hidr smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cilin_primeiro_envase smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_extin_data_base_garantia timestamp,
  ADD COLUMN IF NOT EXISTS osrs_num_patrimonio citext,
  ADD COLUMN IF NOT EXISTS osrs_num_cilindro citext,
  ADD COLUMN IF NOT EXISTS osrs_vivi citext,
  ADD COLUMN IF NOT EXISTS osrs_sem_vivi smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_ecpj_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_tage_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_nbrt_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_ncon_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_mes_ano_fabricacao citext,
  ADD COLUMN IF NOT EXISTS osrs_ultimo_teste citext,
  ADD COLUMN IF NOT EXISTS osrs_ultimo_teste_mes citext,
  ADD COLUMN IF NOT EXISTS osrs_proximo_teste timestamp,
  ADD COLUMN IF NOT EXISTS osrs_proxima_manutencao timestamp,
  ADD COLUMN IF NOT EXISTS osrs_capacidade_extintora citext,
  ADD COLUMN IF NOT EXISTS osrs_rastreabilidade_agente citext,
  ADD COLUMN IF NOT EXISTS osrs_componentes citext,
  ADD COLUMN IF NOT EXISTS osrs_obs_cilindro citext,
  ADD COLUMN IF NOT EXISTS osrs_faixa_temp citext,
  ADD COLUMN IF NOT EXISTS osrs_tara numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_tara_aferida numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_peso_cil_vazio numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_peso_cil_cheio numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_perda_massa numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_volume numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_capacidade_max numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_pressao_normal numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_pressao_teste numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_exp_total numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_exp_perm numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_perc_deform numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_exp_elast numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_mang_tipo integer,
  ADD COLUMN IF NOT EXISTS osrs_mang_tipo_servico citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_aplicacao citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_pressao_ensaio numeric(19,4),
  ADD COLUMN IF NOT EXISTS osrs_mang_compr_luva numeric(19,4),
  ADD COLUMN IF NOT EXISTS osrs_mang_compr_final numeric(19,4),
  ADD COLUMN IF NOT EXISTS osrs_mang_marcacao citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_unioes citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_vedacao citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_ensaio citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_novo_ensaio citext,
  ADD COLUMN IF NOT EXISTS osrs_mang_reempatacao smallint,
  ADD COLUMN IF NOT EXISTS osrs_mang_subst_unioes smallint,
  ADD COLUMN IF NOT EXISTS osrs_mang_subst_vedacoes smallint,
  ADD COLUMN IF NOT EXISTS osrs_mang_subst_aneis smallint,
  ADD COLUMN IF NOT EXISTS osrs_epncl_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_qtde_agente_lb numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_qtde_agente_kg numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_faixa_carregamento_min_lbs numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_faixa_carregamento_min_kg numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_faixa_carregamento_max_lbs numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_faixa_carregamento_max_kg numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_temperatura_envase numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_pressao_envase numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_pressao_envase_un citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_pressao_corrigida numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_pressao_corrigida_un citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_pressao_normal_un citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_pressao_teste_un citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_origem_gas citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_peso_vazio_lbs numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_peso_vazio_kg numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_peso_vazio_conexao numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_peso_cheio_conexao numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_peso_cheio_press_sem_conexao_lbs numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_peso_cheio_press_sem_conexao_kg numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osrs_cil_mes_ano_ultimo_teste citext,
  ADD COLUMN IF NOT EXISTS osrs_cil_insmd_id integer,
  ADD COLUMN IF NOT EXISTS osrs_cil_insma_data timestamp,
  ADD COLUMN IF NOT EXISTS osrs_cil_teste_aprovado smallint,
  ADD COLUMN IF NOT EXISTS osrs_cil_teste_data timestamp,
  ADD COLUMN IF NOT EXISTS osrs_cil_tcpr_fkey citext;

-- One seal is fixed to one unit only, in every order; a cylinder number and an asset number
-- occur once among the units of one order (asset numbers apart for hoses and the other units;
-- the cylinders the separation only planned are left out). The panels refuse a duplicate when
-- it is typed; these indexes keep two workstations from both storing one.
CREATE UNIQUE INDEX IF NOT EXISTS osrs_vivi ON OS_Itens_Retirada_Detail (osrs_vivi)
  WHERE btrim(osrs_vivi) <> '';
CREATE UNIQUE INDEX IF NOT EXISTS osrs_num_cilindro_order
  ON OS_Itens_Retirada_Detail (osrs_oser_fkey, osrs_num_cilindro)
  WHERE btrim(osrs_num_cilindro) <> '' AND COALESCE(osrs_previsto, 0) = 0;
CREATE UNIQUE INDEX IF NOT EXISTS osrs_num_patrimonio
  ON OS_Itens_Retirada_Detail (osrs_oser_fkey, osrs_num_patrimonio,
                               (COALESCE(osrs_mang_tipo_servico, '') <> ''))
  WHERE btrim(osrs_num_patrimonio) <> '';
-- The seal check, and the look-ups of a unit's earlier inspections by asset or cylinder number.
CREATE INDEX IF NOT EXISTS osrs_vivi_lookup ON OS_Itens_Retirada_Detail (osrs_vivi);
CREATE INDEX IF NOT EXISTS osrs_patrimonio_lookup ON OS_Itens_Retirada_Detail (osrs_num_patrimonio);
CREATE INDEX IF NOT EXISTS osrs_cilindro_lookup ON OS_Itens_Retirada_Detail (osrs_num_cilindro);
CREATE INDEX IF NOT EXISTS os_itens_retirada_detail_item
  ON OS_Itens_Retirada_Detail (osrs_osrt_fkey);

ALTER TABLE OS_Itens_Retirada_Detail_Verificacoes
  ADD COLUMN IF NOT EXISTS oirv_chvr_fkey citext;

CREATE TABLE Normas_Tecnicas (
  nbrt_pkey citext PRIMARY KEY,
  nbrt_desc citext,
  nbrt_memo citext
);
CREATE UNIQUE INDEX normas_tecnicas_desc ON Normas_Tecnicas (nbrt_desc);

ALTER TABLE Extin_Tipo_Agente_Extintor
  ADD COLUMN IF NOT EXISTS tage_memo citext,
  ADD COLUMN IF NOT EXISTS tage_prod_fkey citext;
CREATE UNIQUE INDEX IF NOT EXISTS extin_tipo_agente_extintor_desc
  ON Extin_Tipo_Agente_Extintor (tage_desc);

CREATE TABLE Check_List_Verificacoes (
  chvr_pkey citext PRIMARY KEY,
  chvr_desc citext,
  chvr_uso_extintor smallint DEFAULT 0,
  chvr_uso_cilindro smallint DEFAULT 0,
  chvr_memo citext
);
CREATE UNIQUE INDEX check_list_verificacoes_desc ON Check_List_Verificacoes (chvr_desc);

-- The design of an extinguisher by its manufacturer (none: a code every manufacturer shares).
CREATE TABLE Extin_Codigo_Projeto (
  ecpj_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ecpj_fact_fkey citext,
  ecpj_cod_projeto citext,
  ecpj_carga_nominal citext,
  ecpj_tage_fkey citext,
  ecpj_capacidade_extintora citext,
  ecpj_pressao_normal_carreg numeric(19,4) DEFAULT 0,
  ecpj_pressao_teste_recip numeric(19,4) DEFAULT 0,
  ecpj_nbrt_fkey citext
);
-- A manufacturer, and the codes kept without one, hold each code once.
CREATE UNIQUE INDEX extin_codigo_projeto_factory
  ON Extin_Codigo_Projeto ((COALESCE(ecpj_fact_fkey, '')), btrim(ecpj_cod_projeto::text));
CREATE INDEX os_itens_retirada_detail_project_code ON OS_Itens_Retirada_Detail (osrs_ecpj_fkey)
  WHERE osrs_ecpj_fkey IS NOT NULL;

-- The checks ticked by default for an extinguisher of an agent, an activity and a result.
CREATE TABLE Extin_Perfis_Verificacoes (
  expv_pkey citext PRIMARY KEY DEFAULT NEWID(),
  expv_tage_fkey citext,
  expv_oper_fkey citext,
  expv_aprovado smallint DEFAULT 0,
  expv_chvr_fkey citext
);
CREATE UNIQUE INDEX extin_perfis_verificacoes_profile
  ON Extin_Perfis_Verificacoes (expv_tage_fkey, expv_oper_fkey, expv_aprovado, expv_chvr_fkey);

-- The design of a gas cylinder by its manufacturer's part number.
CREATE TABLE Extin_Part_Number_Cilindro (
  epncl_pkey citext PRIMARY KEY DEFAULT NEWID(),
  epncl_fact_fkey citext,
  epncl_codigo citext,
  epncl_faixa_carregamento_min_lbs numeric(19,4) DEFAULT 0,
  epncl_faixa_carregamento_min_kg numeric(19,4) DEFAULT 0,
  epncl_faixa_carregamento_max_lbs numeric(19,4) DEFAULT 0,
  epncl_faixa_carregamento_max_kg numeric(19,4) DEFAULT 0,
  epncl_pressao_trabalho numeric(19,4) DEFAULT 0,
  epncl_pressao_trabalho_un citext,
  epncl_pressao_ensaio numeric(19,4) DEFAULT 0,
  epncl_pressao_ensaio_un citext,
  epncl_pressao_envase numeric(19,4) DEFAULT 0,
  epncl_pressao_envase_un citext,
  epncl_nbrt_fkey citext,
  epncl_insmd_id integer
);
-- A manufacturer holds each part number once.
CREATE UNIQUE INDEX extin_part_number_cilindro_factory
  ON Extin_Part_Number_Cilindro (epncl_fact_fkey, btrim(epncl_codigo::text));
CREATE INDEX os_itens_retirada_detail_part_number ON OS_Itens_Retirada_Detail (osrs_epncl_fkey)
  WHERE osrs_epncl_fkey IS NOT NULL;

-- The checks ticked by default for a cylinder of a part number.
-- Its rows are of two kinds: by part number, or by agent type, cylinder service and result.
CREATE TABLE Extin_Perfis_Verificacoes_Cilindro (
  expvc_pkey citext PRIMARY KEY DEFAULT NEWID(),
  expvc_epncl_fkey citext,
  expvc_tage_fkey citext,
  expvc_exsrc_id integer,
  expvc_aprovado smallint,
  expvc_chvr_fkey citext
);
CREATE UNIQUE INDEX extin_perfis_verificacoes_cilindro_profile
  ON Extin_Perfis_Verificacoes_Cilindro (expvc_epncl_fkey, expvc_chvr_fkey)
  WHERE expvc_epncl_fkey IS NOT NULL;
CREATE UNIQUE INDEX extin_perfis_verificacoes_cilindro_service
  ON Extin_Perfis_Verificacoes_Cilindro (expvc_tage_fkey, expvc_exsrc_id, expvc_aprovado,
                                         expvc_chvr_fkey)
  WHERE expvc_epncl_fkey IS NULL;

-- The measuring instruments of the workshop (the leak detectors of a cylinder's functional
-- test) and their calibrations.
CREATE TABLE IF NOT EXISTS Instrumento_Medicao (
  insmd_id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  insmd_nome citext,
  insmd_modelo citext,
  insmd_ponto_calibracao citext,
  insmd_numero_serie citext
);
CREATE TABLE IF NOT EXISTS Instrumento_Medicao_Afericoes (
  insma_id integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  insma_insmd_id integer,
  insma_data timestamp,
  insma_certificado_afericao_num citext,
  insma_validade timestamp
);
CREATE INDEX IF NOT EXISTS instrumento_medicao_afericoes_instrument
  ON Instrumento_Medicao_Afericoes (insma_insmd_id, insma_data DESC);
