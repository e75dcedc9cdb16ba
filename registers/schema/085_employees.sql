-- The employee card's row with every column it shows and writes, the code tables its lists
-- read (created here only when their own registers have not created them), and the five
-- personnel histories. A history row cannot outlive its employee: the foreign keys refuse an
-- orphan, so a code reused later never inherits another employee's history.
ALTER TABLE Employee
  ADD COLUMN IF NOT EXISTS empl_ente citext,
  ADD COLUMN IF NOT EXISTS empl_site citext,
  ADD COLUMN IF NOT EXISTS empl_numero_matricula citext,
  ADD COLUMN IF NOT EXISTS empl_inativo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empl_alia citext,
  ADD COLUMN IF NOT EXISTS empl_dept_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_posi_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_admi_date timestamp,
  ADD COLUMN IF NOT EXISTS empl_exte citext,
  ADD COLUMN IF NOT EXISTS empl_ramal_1 citext,
  ADD COLUMN IF NOT EXISTS empl_ramal_2 citext,
  ADD COLUMN IF NOT EXISTS empl_data_desligamento timestamp,
  ADD COLUMN IF NOT EXISTS empl_email_comercial citext,
  ADD COLUMN IF NOT EXISTS empl_foto bytea,
  ADD COLUMN IF NOT EXISTS empl_nati_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_birt_date timestamp,
  ADD COLUMN IF NOT EXISTS empl_sex citext,
  ADD COLUMN IF NOT EXISTS empl_natural_de citext,
  ADD COLUMN IF NOT EXISTS empl_moth_name citext,
  ADD COLUMN IF NOT EXISTS empl_mars_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_fath_name citext,
  ADD COLUMN IF NOT EXISTS empl_ilev_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_phon citext,
  ADD COLUMN IF NOT EXISTS empl_fax citext,
  ADD COLUMN IF NOT EXISTS empl_mobi citext,
  ADD COLUMN IF NOT EXISTS empl_inet_mail citext,
  ADD COLUMN IF NOT EXISTS empl_inet_addr citext,
  ADD COLUMN IF NOT EXISTS empl_adrr citext,
  ADD COLUMN IF NOT EXISTS empl_numb citext,
  ADD COLUMN IF NOT EXISTS empl_comp citext,
  ADD COLUMN IF NOT EXISTS empl_neib citext,
  ADD COLUMN IF NOT EXISTS empl_city citext,
  ADD COLUMN IF NOT EXISTS empl_stat citext,
  ADD COLUMN IF NOT EXISTS empl_coun citext,
  ADD COLUMN IF NOT EXISTS empl_zip citext,
  ADD COLUMN IF NOT EXISTS empl_caracteristicas_fisicas citext,
  ADD COLUMN IF NOT EXISTS empl_tipo_sanguineo citext,
  ADD COLUMN IF NOT EXISTS empl_memo citext,
  ADD COLUMN IF NOT EXISTS empl_docu_01 citext,
  ADD COLUMN IF NOT EXISTS empl_docu_02 citext,
  ADD COLUMN IF NOT EXISTS empl_docu_03 citext,
  ADD COLUMN IF NOT EXISTS empl_docu_04 citext,
  ADD COLUMN IF NOT EXISTS empl_rg_emissor citext,
  ADD COLUMN IF NOT EXISTS empl_carteira_reservista citext,
  ADD COLUMN IF NOT EXISTS empl_titulo_eleitor citext,
  ADD COLUMN IF NOT EXISTS empl_titulo_eleitor_zona citext,
  ADD COLUMN IF NOT EXISTS empl_titulo_eleitor_secao citext,
  ADD COLUMN IF NOT EXISTS empl_cnh_numero citext,
  ADD COLUMN IF NOT EXISTS empl_cnh_categorias citext,
  ADD COLUMN IF NOT EXISTS empl_pis_data_cadastro timestamp,
  ADD COLUMN IF NOT EXISTS empl_pis_numero citext,
  ADD COLUMN IF NOT EXISTS empl_fgts_opcao timestamp,
  ADD COLUMN IF NOT EXISTS empl_fgts_retratacao timestamp,
  ADD COLUMN IF NOT EXISTS empl_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_agen citext,
  ADD COLUMN IF NOT EXISTS empl_acco citext,
  ADD COLUMN IF NOT EXISTS empl_type_sala citext,
  ADD COLUMN IF NOT EXISTS empl_projeto citext,
  ADD COLUMN IF NOT EXISTS empl_in___time numeric(18,8) DEFAULT 0,       -- fraction of a day
  ADD COLUMN IF NOT EXISTS empl_lunc_out__time numeric(18,8) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empl_lunc_in___time numeric(18,8) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empl_out__time numeric(18,8) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empl_jornada_extenso citext,
  ADD COLUMN IF NOT EXISTS empl_periculosidade citext,
  ADD COLUMN IF NOT EXISTS empl_base_sala numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empl_acco_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_depe_qty integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empl_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS empl_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS empl_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS empl_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS empl_pict citext,
  ADD COLUMN IF NOT EXISTS empl_jo11 citext,
  ADD COLUMN IF NOT EXISTS empl_jo12 citext,
  ADD COLUMN IF NOT EXISTS empl_jo21 citext,
  ADD COLUMN IF NOT EXISTS empl_jo22 citext,
  ADD COLUMN IF NOT EXISTS empl_jo31 citext,
  ADD COLUMN IF NOT EXISTS empl_jo32 citext,
  ADD COLUMN IF NOT EXISTS empl_jo41 citext;

CREATE INDEX IF NOT EXISTS employee_company_code ON Employee (empl_ente, empl_code);

-- Code tables the card lists (positions, nationalities and marital states are the simple
-- registers' own tables).
CREATE TABLE IF NOT EXISTS Instruction_Level (
  ilev_pkey citext PRIMARY KEY,
  ilev_desc citext
);
-- Departments: company code, branch code and a three-character code.
CREATE TABLE IF NOT EXISTS Department (
  dept_pkey citext PRIMARY KEY,
  dept_desc citext
);

-- The personnel histories; each row has a key of its own made at every save.
CREATE TABLE Employee_Salarios (
  emsl_pkey citext PRIMARY KEY,
  emsl_empl_fkey citext NOT NULL REFERENCES Employee (empl_pkey),
  emsl_data timestamp,
  emsl_valor numeric(19,4),
  emsl_periodo citext
);
CREATE INDEX employee_salarios_employee ON Employee_Salarios (emsl_empl_fkey);

CREATE TABLE Employee_Ferias (
  emfr_pkey citext PRIMARY KEY,
  emfr_empl_fkey citext NOT NULL REFERENCES Employee (empl_pkey),
  emfr_inicio timestamp,
  emfr_fim timestamp,
  emfr_referente_inicio timestamp,
  emfr_referente_fim timestamp
);
CREATE INDEX employee_ferias_employee ON Employee_Ferias (emfr_empl_fkey);

CREATE TABLE Employee_Contr_Sindical (
  emcs_pkey citext PRIMARY KEY,
  emcs_empl_fkey citext NOT NULL REFERENCES Employee (empl_pkey),
  emcs_num_guia citext,
  emcs_data timestamp,
  emcs_valor numeric(19,4),
  emcs_nome_sindicato citext
);
CREATE INDEX employee_contr_sindical_employee ON Employee_Contr_Sindical (emcs_empl_fkey);

CREATE TABLE Employee_Afastamentos (
  emaf_pkey citext PRIMARY KEY,
  emaf_empl_fkey citext NOT NULL REFERENCES Employee (empl_pkey),
  emaf_data_saida timestamp,
  emaf_data_retorno timestamp,
  emaf_motivo citext
);
CREATE INDEX employee_afastamentos_employee ON Employee_Afastamentos (emaf_empl_fkey);

CREATE TABLE Employee_Beneficiarios (
  embn_pkey citext PRIMARY KEY,
  embn_empl_fkey citext NOT NULL REFERENCES Employee (empl_pkey),
  embn_nome citext,
  embn_nascimento timestamp,
  embn_parentesco citext
);
CREATE INDEX employee_beneficiarios_employee ON Employee_Beneficiarios (embn_empl_fkey);

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Employee', 'empl', 7, 'Funcionários', 1)
ON CONFLICT (tabi_pkey) DO NOTHING;
