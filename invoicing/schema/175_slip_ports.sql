-- The printer port each workstation sends its text slips to, per port setting
-- ("SELLER_BUDGET_PORT"): a workstation's answer to "Confirme a porta para impressão direta:"
-- is kept here for it alone; a workstation without a row prints on the setting's shared value.
CREATE TABLE IF NOT EXISTS Workstation_Port (
  wopo_computer citext NOT NULL,
  wopo_setting citext NOT NULL,
  wopo_port citext NOT NULL,
  PRIMARY KEY (wopo_computer, wopo_setting)
);
