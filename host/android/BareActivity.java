package app.vantorel;

/** A host activity without any of the methods the ad bridge calls. */
public final class BareActivity {
    private BareActivity() {}
}
