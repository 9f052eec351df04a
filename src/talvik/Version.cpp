namespace Talvik {
// The component library's own version, independent of the packaged version record.
const char* ComponentVersion() { return "0.1.0"; }
}  // namespace Talvik
