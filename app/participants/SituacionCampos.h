/*
 * Holds constant tables that describe the form, so code can loop over them instead of naming each
 * control. A list entry in kListas and the bindings in kEnlaces meet through the name of the
 * hidden code box: the box carries the database column, while the combo beside it has a place in
 * the order but no column. Es_Fecha answers from kFechas whether an index belongs to a typed date.
 */
#pragma once
// The employment-situation record as the page binds it: the code lists with
// their hidden code boxes, and the bound controls in tab order.

namespace situacion {

// One combo and the source of its rows. Several combos may share a table: 0, 5, 8, 10 and 14 all
// read T09_Categoria_Profesional, yet each keeps its own hidden box, so their codes stay apart.
struct Lista_Codigos {
    // The index in the cmboDato array, not the position in kListas. The numbers skip 15, so
    // position 15 holds combo 16; find an entry by comparing this field.
    int combo;
    // Must match a control name in kEnlaces. For combo 3, txtBSPANTRA is bound there to BSPANTRA,
    // and the row after it is cmboDato 3 with no column.
    const char* oculto;
    // It is 1 for the two lists keyed by ID_LETRA and 2 or 3 for those keyed by CODIGO.
    int ancho;
    const char* tabla;
    const char* codigo;
    // Empty for combo 16, as is euskera, so code that builds a query from these names must treat
    // that entry apart.
    const char* castellano;
    const char* euskera;
};
inline constexpr Lista_Codigos kListas[] = {
    {0, "txtBSPACAPA", 2, "T09_Categoria_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {1, "txtBSPAEXPA", 2, "T11_Tiempo_Experiencia_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {2, "txtBSPAFORJ", 1, "Tabla_Formas_Juridicas", "ID_LETRA", "NOMBRE_C", "NOMBRE_E"},
    {3, "txtBSPANTRA", 2, "T06_Tamaño_Empresa", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {4, "txtBSPAANTI", 2, "T11_Tiempo_Experiencia_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {5, "txtBSPACAPR", 2, "T09_Categoria_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {6, "txtBSPAMODE", 2, "T07_Modalidad_Contratos", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {7, "txtBSPABCON", 3, "Tabla_Tipo_Contrato", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {8, "txtBSPACCON", 2, "T09_Categoria_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {9, "txtBSPAECON", 2, "T11_Tiempo_Experiencia_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {10, "txtBSPACBEC", 2, "T09_Categoria_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {11, "txtBSPAEBEC", 2, "T11_Tiempo_Experiencia_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {12, "txtBSPACTCO", 3, "Tabla_Tipo_Contrato", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {13, "txtBSPACJOR", 2, "Tabla_Jornada_Contrato", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {14, "txtBSPACGRU", 2, "T09_Categoria_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {16, "txtBSPACFJP", 1, "Tabla_Formas_Juridicas", "ID_LETRA", "", ""},
};

// The date fields the user can type into.
inline constexpr int kFechas[] = {0, 15, 16, 17, 18};
// Works on a bare index: 15 gives true and 19 gives false. Index 0 also exists in chkDato,
// optDato, txtNumero and cmboDato, so the caller must already know that the control belongs to the
// array with the dates.
inline bool Es_Fecha(int piIndice) {
    for (int i : kFechas)
        if (i == piIndice) return true;
    return false;
}

// The position of an entry in kEnlaces is itself data, since it sets the tab order; moving a row
// changes how the user steps through the page.
struct Enlace {
    const char* control;
    // Control name and index identify a control together, because names such as txtDato repeat
    // with different indexes.
    int indice;           // -1: a control outside the arrays
    // The optDato buttons are unbound too; each group follows a bound text box, as options 0 to 3
    // follow txtBSPASILA.
    const char* columna;  // "": ordered but not bound
};
// Tab order: frame 0, 1, 2, 3, then the carried frames; each code box just before its list.
inline constexpr Enlace kEnlaces[] = {
    {"txtNIF", -1, "BSPANIFP"},
    {"txtDISCRI", -1, "BSPADISP"},
    {"txtNUMEXP", -1, "BSPANEXP"},
    {"txtIDAC", -1, "BSPAIDAC"},
    {"txtIDSUBAC", -1, "BSPAIDSA"},
    {"chkDato", 0, "BSPARIES"},
    {"chkDato", 1, "BSPAPASA"},
    {"txtBSPASILA", -1, "BSPASILA"},
    {"optDato", 0, ""},
    {"optDato", 1, ""},
    {"optDato", 2, ""},
    {"optDato", 3, ""},
    {"txtDato", 0, "BSPAFEDP"},
    {"txtNumero", 0, "BSPAANOP"},
    {"txtBSPAPRES", -1, "BSPAPRES"},
    {"optDato", 4, ""},
    {"optDato", 5, ""},
    {"optDato", 6, ""},
    {"chkDato", 2, "BSPATRAN"},
    {"txtDato", 1, "BSPANOEA"},
    {"txtDato", 2, "BSPACNAA"},
    {"txtBSPACAPA", -1, "BSPACAPA"},
    {"cmboDato", 0, ""},
    {"txtBSPAEXPA", -1, "BSPAEXPA"},
    {"cmboDato", 1, ""},
    {"txtDato", 4, "BSPANEMT"},
    {"txtBSPAFORJ", -1, "BSPAFORJ"},
    {"cmboDato", 2, ""},
    {"chkDato", 3, "BSPALABO"},
    {"txtDato", 5, "BSPAPECO"},
    {"txtDato", 6, "BSPADOMS"},
    {"txtDato", 7, "BSPATFNE"},
    {"txtDato", 8, "BSPAMUNE"},
    {"txtBSPANTRA", -1, "BSPANTRA"},
    {"cmboDato", 3, ""},
    {"txtBSPAANTI", -1, "BSPAANTI"},
    {"cmboDato", 4, ""},
    {"txtDato", 11, "BSPACNAE"},
    {"txtBSPACAPR", -1, "BSPACAPR"},
    {"cmboDato", 5, ""},
    {"txtDato", 13, "BSPACCNO"},
    {"txtBSPAMODE", -1, "BSPAMODE"},
    {"cmboDato", 6, ""},
    {"txtDato", 15, "BSPAFPBE"},
    {"txtNumero", 1, "BSPAAPBE"},
    {"txtBSPAMODA", -1, "BSPAMODA"},
    {"optDato", 7, ""},
    {"optDato", 8, ""},
    {"txtDato", 16, "BSPAFCON"},
    {"txtNumero", 2, "BSPAJCON"},
    {"txtNumero", 3, "BSPADCON"},
    {"txtBSPABCON", -1, "BSPABCON"},
    {"cmboDato", 7, ""},
    {"txtBSPACCON", -1, "BSPACCON"},
    {"cmboDato", 8, ""},
    {"txtBSPAECON", -1, "BSPAECON"},
    {"cmboDato", 9, ""},
    {"txtDato", 17, "BSPAIIBEC"},
    {"txtDato", 18, "BSPAFBEC"},
    {"txtNumero", 4, "BSPADBEC"},
    {"txtBSPACBEC", -1, "BSPACBEC"},
    {"cmboDato", 10, ""},
    {"txtBSPAEBEC", -1, "BSPAEBEC"},
    {"cmboDato", 11, ""},
    {"txtBSPACTCO", -1, "BSPACTCO"},
    {"cmboDato", 12, ""},
    {"txtDato", 19, "BSPACFEI"},
    {"txtDato", 20, "BSPACFEF"},
    {"txtDato", 21, "BSPACFCO"},
    {"txtBSPACJOR", -1, "BSPACJOR"},
    {"cmboDato", 13, ""},
    {"txtNumero", 5, "BSPACHJO"},
    {"txtDato", 22, "BSPACCNV"},
    {"txtDato", 23, "BSPACCEN"},
    {"txtBSPACGRU", -1, "BSPACGRU"},
    {"cmboDato", 14, ""},
    {"txtNumero", 6, "BSPACRET"},
    {"txtNumero", 7, "BSPACPEX"},
    {"txtNumero", 8, "BSPACSAL"},
    {"txtNumero", 9, "BSPACCSS"},
    {"txtDato", 24, "BSPACNOP"},
    {"txtBSPACEXP", -1, "BSPACEXP"},
    {"txtBSPACFJP", -1, "BSPACFJP"},
    {"cmboDato", 16, ""},
    {"txtDato", 27, "BSPACNIP"},
    {"txtDato", 28, "BSPACRZP"},
    {"txtDato", 29, "BSPADNIS"},
    {"txtDato", 30, "BSPALETS"},
    {"txtDato", 31, "BSPANOMS"},
    {"txtDato", 32, "BSPAAP1S"},
    {"txtDato", 33, "BSPAAP2S"},
    {"chkBSPAOKSL", -1, "BSPAOKSL"},
    {"chkBSPAOKDC", -1, "BSPAOKDC"},
};

}  // namespace situacion
