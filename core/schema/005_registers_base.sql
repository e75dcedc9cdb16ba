-- The shared base registers that the core and every area read: the company and its branches,
-- countries, states and municipalities, the holiday calendar and the daily currency rates,
-- with the rows a new database needs to sign in.

-- The company. There is one, "01".
CREATE TABLE enterprise (
  ente_pkey citext PRIMARY KEY,
  ente_ente citext,
  ente_code citext,
  ente_desc citext,
  ente_alia citext,
  ente_logo bytea,
  ente_logo1_path citext,
  ente_id_customizacao citext
);

-- The branches (sites). The key is the company code followed by the branch code ("01001");
-- other tables hold the branch code alone, as `site_site`.
CREATE TABLE Site (
  site_pkey citext PRIMARY KEY,
  site_ente citext,
  site_site citext,
  site_code citext,
  site_desc citext,
  site_alia citext,
  site_apelido citext,
  site_docu_01 citext,
  site_docu_02 citext,
  site_docu_03 citext,
  site_cnae citext,
  site_addr citext,
  site_numb citext,
  site_comp citext,
  site_zip citext,
  site_neib citext,
  site_city citext,
  site_coun citext,
  site_stat citext,
  site_phon citext,
  site_fax citext,
  site_inet_addr citext,
  site_inet_mail citext,
  site_memo text,
  site_icms_simples smallint NOT NULL DEFAULT 0,
  site_cod_reg_trib citext,
  site_aproveita_cred_icms smallint NOT NULL DEFAULT 0,
  site_aproveita_cred_ipi smallint NOT NULL DEFAULT 0,
  site_aproveita_cred_pis smallint NOT NULL DEFAULT 0,
  site_aproveita_cred_cofins smallint NOT NULL DEFAULT 0,
  site_aliquota_pis numeric(19,4) NOT NULL DEFAULT 0,
  site_aliquota_cofins numeric(19,4) NOT NULL DEFAULT 0,
  site_aliquota_transparencia numeric(19,4) NOT NULL DEFAULT 0,
  site_aliquota_issqn numeric(19,4) NOT NULL DEFAULT 0,
  site_almx_padrao citext,
  site_default_acco_fkey citext,
  site_default_lnprd_id integer,
  site_danfe_logo bytea
);
CREATE INDEX site_site_idx ON Site (site_site);

CREATE TABLE country (
  coun_pkey citext PRIMARY KEY,
  coun_desc citext NOT NULL,
  coun_codigo_bacen citext
);
CREATE INDEX country_desc_idx ON country (coun_desc);

-- States by their IBGE code; `stap_alia` is the two-letter abbreviation.
CREATE TABLE State_Province (
  stap_ibge_code citext PRIMARY KEY,
  stap_alia citext NOT NULL,
  stap_desc citext NOT NULL,
  stap_coun_fkey citext
);

-- Municipalities by their IBGE code. The list is imported, not seeded here.
CREATE TABLE Cities (
  city_ibge_code citext PRIMARY KEY,
  city_desc citext NOT NULL,
  city_uf citext,
  city_uf_ibge_code citext
);
CREATE INDEX cities_desc_idx ON Cities (city_desc);
CREATE INDEX cities_uf_ibge_idx ON Cities (city_uf_ibge_code);

-- Holidays by month and day, every year. A holiday linked to branches in `site_holiday` is a
-- holiday of those branches only; one without links is a holiday of its company (`holi_ente`).
CREATE TABLE holiday (
  holi_pkey citext PRIMARY KEY,
  holi_ente citext,
  holi_mont smallint NOT NULL CHECK (holi_mont BETWEEN 1 AND 12),
  holi_day smallint NOT NULL CHECK (holi_day BETWEEN 1 AND 31)
);
CREATE INDEX holiday_month_day_idx ON holiday (holi_mont, holi_day);

CREATE TABLE site_holiday (
  siho_holi_fkey citext NOT NULL REFERENCES holiday (holi_pkey) ON DELETE CASCADE,
  siho_site citext NOT NULL,
  PRIMARY KEY (siho_holi_fkey, siho_site)
);

-- One rate per currency and day: `moqu_dia` is the day at 00:00:00, `moqu_valu` the value of
-- one unit of the currency in local money, `moqu_regi_date` when the row was written.
CREATE TABLE Monetary_Quotation (
  moqu_mone_fkey citext NOT NULL,
  moqu_dia timestamp NOT NULL,
  moqu_valu numeric(19,4) NOT NULL DEFAULT 0,
  moqu_regi_date timestamp,
  PRIMARY KEY (moqu_mone_fkey, moqu_dia)
);

-- Seed rows: the company, its main branch (the login refuses a branch without a state, so it
-- starts in São Paulo, as the company form proposes), Brazil and its 27 states.
INSERT INTO enterprise (ente_pkey, ente_ente, ente_code, ente_desc, ente_alia, ente_id_customizacao)
VALUES ('01', '01', '01', 'MINHA EMPRESA', 'MINHA EMPRESA', '');

INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_desc, site_alia, site_coun,
                  site_stat, site_cod_reg_trib, site_icms_simples)
VALUES ('01001', '01', '001', '001', 'MINHA EMPRESA', 'MINHA EMPRESA', 'BRASIL', 'SP', '3', 0);

INSERT INTO country (coun_pkey, coun_desc, coun_codigo_bacen) VALUES ('01001', 'BRASIL', '1058');

INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey) VALUES
  ('11', 'RO', 'RONDÔNIA', '01001'),
  ('12', 'AC', 'ACRE', '01001'),
  ('13', 'AM', 'AMAZONAS', '01001'),
  ('14', 'RR', 'RORAIMA', '01001'),
  ('15', 'PA', 'PARÁ', '01001'),
  ('16', 'AP', 'AMAPÁ', '01001'),
  ('17', 'TO', 'TOCANTINS', '01001'),
  ('21', 'MA', 'MARANHÃO', '01001'),
  ('22', 'PI', 'PIAUÍ', '01001'),
  ('23', 'CE', 'CEARÁ', '01001'),
  ('24', 'RN', 'RIO GRANDE DO NORTE', '01001'),
  ('25', 'PB', 'PARAÍBA', '01001'),
  ('26', 'PE', 'PERNAMBUCO', '01001'),
  ('27', 'AL', 'ALAGOAS', '01001'),
  ('28', 'SE', 'SERGIPE', '01001'),
  ('29', 'BA', 'BAHIA', '01001'),
  ('31', 'MG', 'MINAS GERAIS', '01001'),
  ('32', 'ES', 'ESPÍRITO SANTO', '01001'),
  ('33', 'RJ', 'RIO DE JANEIRO', '01001'),
  ('35', 'SP', 'SÃO PAULO', '01001'),
  ('41', 'PR', 'PARANÁ', '01001'),
  ('42', 'SC', 'SANTA CATARINA', '01001'),
  ('43', 'RS', 'RIO GRANDE DO SUL', '01001'),
  ('50', 'MS', 'MATO GROSSO DO SUL', '01001'),
  ('51', 'MT', 'MATO GROSSO', '01001'),
  ('52', 'GO', 'GOIÁS', '01001'),
  ('53', 'DF', 'DISTRITO FEDERAL', '01001');
