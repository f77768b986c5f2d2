#pragma once
// The numbers in the string table of the generation's messages, and of the
// report that could not be printed, which the generation's last message
// follows: one name each, so that no two texts share one.

namespace textos_generacion {

inline constexpr int kNoHayDisquete = 8009;
inline constexpr int kDisqueteNoVacio = 8026;
inline constexpr int kNoHayAcciones = 8075;
inline constexpr int kGeneracionCompletada = 8076;
inline constexpr int kNoProgramaFormacion = 8078;
inline constexpr int kNoProgramaEmpleo = 8079;
inline constexpr int kNoDatosGenerales = 8080;
inline constexpr int kFaltanBasesEnvio = 8081;
inline constexpr int kErrorXML = 8082;
inline constexpr int kLineasIncorrectas = 8083;
inline constexpr int kPreguntaGenerar = 8110;
inline constexpr int kNoCreaCarpeta = 8200;
inline constexpr int kNoVaciaCarpeta = 8201;
inline constexpr int kNoCopiaFichero = 8202;
inline constexpr int kNoLog = 8203;
inline constexpr int kNoMarca = 8204;
inline constexpr int kNoEntregado = 8205;
inline constexpr int kExtensionBases = 8206;
inline constexpr int kExtensionZip = 8207;
inline constexpr int kCarpetaTrabajo = 8208;
inline constexpr int kEntidadCarpeta = 8209;
inline constexpr int kFueraDeEnvios = 8210;
inline constexpr int kFilasExcedidas = 8211;
// "No se ha podido imprimir el informe:", before the report's name.
inline constexpr int kInformeNoImpreso = 8212;
// The generation done, but not every report of the submission printed.
inline constexpr int kGeneracionSinInformes = 8213;
inline constexpr int kGeneracionDeshecha = 8214;
inline constexpr int kNoGrabaDisco = 8229;
inline constexpr int kOtraGeneracion = 8240;
// The record of a run that did not end: one this user cannot read, kept; one
// that is no record, set aside under another name.
inline constexpr int kRegistroIlegible = 8246;
inline constexpr int kRegistroApartado = 8247;
// The steps a run shows while it takes more than a moment.
inline constexpr int kPreparando = 8237;
inline constexpr int kCopiandoGenerales = 8238;
inline constexpr int kCopiandoProyectos = 8239;
inline constexpr int kComprimiendo = 8242;
inline constexpr int kEntregando = 8243;
inline constexpr int kCopiandoAcciones = 8244;
inline constexpr int kEscribiendoXML = 8245;

}  // namespace textos_generacion
