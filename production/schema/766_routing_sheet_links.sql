-- The branch links of sequenced routing sheets, read for every operation the sheet shows (which
-- operations diverge from or converge to it) and checked before one is deleted.
CREATE INDEX IF NOT EXISTS process_flow_report_divergent
  ON Process_Flow_Report (flcr_divergente_flcr_fkey) WHERE flcr_divergente_flcr_fkey IS NOT NULL;
CREATE INDEX IF NOT EXISTS process_flow_report_convergent
  ON Process_Flow_Report (flcr_convergente_flcr_fkey) WHERE flcr_convergente_flcr_fkey IS NOT NULL;
